#include "terraintool/RecordBrowser.h"

namespace terraintool {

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
    return saveList() == 0 ? SaveOutcome::Saved : SaveOutcome::Failed;
}

bool RecordBrowser::Unsaved() const
{
    return m_touched && !isClean();
}

RecordButtons RecordBrowser::Buttons() const
{
    if (m_mode != FormMode::Browse)
        return {};
    const int position = Position();
    return {position > 1, position < Count(), position != 0, position != 0, Unsaved()};
}

} // namespace terraintool
