/*
 * Builds the run's document and copies the program folder into the product descriptor.
 */
#include "citytool/CKRDoc.h"

#include <utility>

namespace citytool {

CKRDoc::CKRDoc(std::string appFolder) : m_appFolder(std::move(appFolder))
{
    info.appFolder = m_appFolder;
}

} // namespace citytool
