#pragma once

#include "envlib/ProductLists.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace terraintool {

// What the record editors of the product lists do with their list, without widgets: one record
// shown at a time, moved through, created, changed and deleted, and the whole list saved.
//
// The editor works on its own copy of the list, loaded from the file when it opens; the lists of
// the running program are not touched.
enum class FormMode
{
    Browse, // fields read-only, the record buttons usable
    New,    // a blank record is being filled
    Edit,   // the current record is being changed
};

// Which of the form's record buttons are usable.
struct RecordButtons
{
    bool previous = false; // "|<<"
    bool next = false;     // ">>|"
    bool unlock = false;   // "Unlock" / "Edit"
    bool remove = false;   // "Delete"
    bool save = false;     // "Save"

    bool operator==(const RecordButtons&) const = default;
};

// What the form says: a name typed into the selector, which only picks; leaving with changes not
// saved.
inline constexpr std::string_view kManualEditingMessage = "Manual Editing Of This Entry Not Allowed !";
inline constexpr std::string_view kNotSavedQuestion =
    "The current contents have not been saved !\nAre you sure you want to exit now ?";
// "Set Changes" could not add the new record.
inline constexpr std::string_view kNewTextureRecordError =
    "An error occurred while trying to create a new texture record.\nMost likely this is due to some kind of "
    "memory allocation situation.\n";
inline constexpr std::string_view kNewFeatureRecordError =
    "An error occurred while trying to create a new feature record.\nMost likely this is due to some kind of "
    "memory allocation situation.\n";

// What "Save" did.
enum class SaveOutcome
{
    NothingToSave,
    Saved,
    Failed,
};

// The part of an editor's list that the form's shared controls need, whatever the record.
class RecordBrowser
{
public:
    virtual ~RecordBrowser() = default;

    FormMode mode() const { return m_mode; }

    // Loads the list from its file; the list's own result (0, -1, -2). On failure the editor
    // opens on an empty list and says nothing.
    int Open();
    // The key of every record in list order, read as the opening does (from the first record
    // on, one step at a time), which leaves the cursor on the last record.
    virtual std::vector<std::string> WalkNames() = 0;
    // The key of the cursor record (empty when there is none).
    virtual std::string CurrentName() const = 0;
    // Makes the first record with this key the cursor; -1 with the cursor unchanged.
    virtual int Find(std::string_view name) = 0;

    virtual int Position() const = 0;
    virtual int Count() const = 0;
    virtual int Previous() = 0;
    virtual int Next() = 0;

    // Removes the cursor record without asking; -1 when there is none.
    int Delete();
    // Writes the whole list when it holds changes not yet saved. A list whose file is there but
    // did not parse is never written: it holds none of the file's records, which the write would
    // replace. That save fails.
    SaveOutcome Save();
    // Changes made since the list was loaded or last saved.
    bool Unsaved() const;
    // Drops every record, as closing does.
    virtual void Empty() = 0;

    void StartNew() { m_mode = FormMode::New; }
    void StartEdit() { m_mode = FormMode::Edit; }
    // Back to browsing, the cursor record unchanged.
    void Discard() { m_mode = FormMode::Browse; }

    // The buttons as the cursor and the unsaved state have them. "New" and "Unlock" lock all five
    // until the buttons are next updated; that is the form's to do.
    RecordButtons Buttons() const;

    // What the form shows when "Set Changes" cannot add a new record, and when "Save" fails.
    virtual std::string_view AddError() const = 0;
    virtual std::string_view SaveError() const = 0;

protected:
    virtual int loadList() = 0;
    virtual int deleteCurrent() = 0;
    virtual int saveList() = 0;
    virtual bool isClean() const = 0;

    // After "Set Changes": the list was changed, the form goes back to browsing.
    void changed()
    {
        m_touched = true;
        m_mode = FormMode::Browse;
    }

private:
    FormMode m_mode = FormMode::Browse;
    // A list that failed to load is not clean either; it holds nothing unsaved until it is changed.
    bool m_touched = false;
    bool m_fileUnreadable = false;
};

// The browser of one product list, whose records are found by the text field `Key`.
template <class List, std::string List::RecordType::*Key> class ListBrowser final : public RecordBrowser
{
public:
    using Record = typename List::RecordType;

    explicit ListBrowser(std::string path) : m_path(std::move(path)) {}

    std::vector<std::string> WalkNames() override
    {
        std::vector<std::string> names;
        for (int at = m_list.Seek(1); at == 0; at = m_list.Next()) {
            Record record;
            m_list.Get(record);
            names.push_back(record.*Key);
        }
        return names;
    }
    std::string CurrentName() const override { return Current().*Key; }
    int Find(std::string_view name) override;

    int Position() const override { return m_list.CurrentPosition(); }
    int Count() const override { return m_list.Count(); }
    int Previous() override { return m_list.Previous(); }
    int Next() override { return m_list.Next(); }
    void Empty() override { m_list.Empty(); }

    std::string_view AddError() const override
    {
        return std::is_same_v<List, envlib::FeatureList> ? kNewFeatureRecordError : kNewTextureRecordError;
    }
    std::string_view SaveError() const override { return List::kSaveError; }

    // The cursor record; an empty record when there is none.
    Record Current() const
    {
        Record record;
        m_list.Get(record);
        return record;
    }

    // "Set Changes": overwrites the cursor record in edit mode, appends the record otherwise.
    // -1 when the record could not be added; the form goes back to browsing either way.
    int SetChanges(const Record& record)
    {
        const bool editing = mode() == FormMode::Edit;
        const int result = editing ? m_list.Update(record) : (m_list.Add(record) > 0 ? 0 : -1);
        changed();
        return result;
    }

    const List& list() const { return m_list; }
    const std::string& path() const { return m_path; }

private:
    int loadList() override { return m_list.LoadList(m_path); }
    int deleteCurrent() override { return m_list.Delete(); }
    int saveList() override { return m_list.SaveList(m_path); }
    bool isClean() const override { return m_list.IsClean(); }

    List m_list;
    std::string m_path;
};

template <class List, std::string List::RecordType::*Key>
int ListBrowser<List, Key>::Find(std::string_view name)
{
    if constexpr (std::is_same_v<List, envlib::TerrainList>)
        return m_list.FindName(name);
    else if constexpr (std::is_same_v<List, envlib::TextureList>)
        return m_list.FindReferenceName(name);
    else
        return m_list.FindFeatureName(name);
}

using TerrainListBrowser = ListBrowser<envlib::TerrainList, &envlib::TerrainEntry::Name>;
using TextureListBrowser = ListBrowser<envlib::TextureList, &envlib::TextureSet::ReferenceName>;
using FeatureListBrowser = ListBrowser<envlib::FeatureList, &envlib::FeatureRecord::FeatureName>;

} // namespace terraintool
