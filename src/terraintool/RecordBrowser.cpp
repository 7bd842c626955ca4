/*
 * Keeps the list-independent state of a record editor on top of the subclass's load, delete, save
 * and clean hooks: whether the file failed to parse, whether the list has been changed, and which
 * buttons the cursor allows.
 */
#include "terraintool/RecordBrowser.h"

namespace terraintool {

int RecordBrowser::Open()
{
    const int result = loadList();
    // Set again on every Open, so a later successful load allows saving again.
    m_fileUnreadable = result == envlib::kListMalformed;
    return result;
}

int RecordBrowser::Delete()
{
    const int result = deleteCurrent();
    if (result == 0)
        m_touched = true;
    return result;
}

SaveOutcome RecordBrowser::Save()
{
    if (!Unsaved())
        return SaveOutcome::NothingToSave;
    if (m_fileUnreadable)
        return SaveOutcome::Failed;
    return saveList() == 0 ? SaveOutcome::Saved : SaveOutcome::Failed;
}

bool RecordBrowser::Unsaved() const
{
    return m_touched && !isClean();
}

RecordButtons RecordBrowser::Buttons() const
{
    const int position = Position();
    // Position 0 means there is no cursor record, so Unlock and Delete are off.
    return {position > 1, position < Count(), position != 0, position != 0, Unsaved()};
}

} // namespace terraintool
