// Profile reads and writes on arbitrary file bytes: nothing crashes, a write gives the bytes of the
// plain reference writer and reads back, bytes before the edited line never change, and a batch of
// writes gives the bytes and the reads of the same writes made one by one by the reference writer.
#include "FuzzSupport.h"

#include "platform/CacheStore.h"
#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "support/ReferenceProfile.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string path()
{
    return fuzzsupport::processFolder("profile") + "/f.ini";
}

bool simple(const std::string& s)
{
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// The writes of a batch, compared step by step with the same writes made one by one on the bytes.
void batchAgreesWithSingleWrites(const std::string& file, const std::string& section, const std::string& key,
                                 const std::string& value)
{
    struct Step
    {
        std::string section;
        std::string key; // empty with append: the value is appended as text
        std::string value;
        bool append = false;
    };
    const Step steps[] = {
        {section, key, value},
        {section, "n" + key, value},
        {key, section, value},
        {"new" + section, key, value},
        {"", "", "\n[" + section + "]\n" + key + "=" + value + "\n", true},
        {section, key, "2"},
        {"NEW" + section, key, value + " "},
        {section, "n" + key, ""},
        {"", "", value, true},
        {section, key, value},
        {section, key, value},
    };
    platform::ProfileBatch batch(path(), file);
    std::string expected = file;
    for (const Step& step : steps) {
        if (step.append) {
            expected += platform::textModeBytes(step.value, platform::lineEndingOf(expected));
            batch.append(step.value);
        } else {
            const std::optional<std::string> edited =
                testsupport::referenceProfileWrite(expected, step.section, step.key, step.value);
            if (batch.set(step.section, step.key, step.value) != edited.has_value())
                std::abort();
            if (edited)
                expected = *edited;
        }
        if (batch.bytes() != expected)
            std::abort();
    }
    // Reads through the batch see its writes as a reader of the file will see them.
    std::vector<std::string> read;
    for (const Step& step : steps)
        read.push_back(batch.read(step.section, step.key, "-", 1000));
    if (!batch.commit() || platform::readFile(path()) != expected)
        std::abort();
    // The cache keeps the index the batch moved along: it is the one indexing the file gives.
    const auto kept = platform::CacheStore::installed()->sharedProfile(path());
    if (!kept || !(*kept == platform::ProfileIndex(expected)))
        std::abort();
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        if (read[i] != platform::readProfileString(path(), steps[i].section, steps[i].key, "-", 1000))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Layout: section NUL key NUL value NUL file-bytes.
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t a = input.find('\0');
    std::size_t b = a == std::string::npos ? a : input.find('\0', a + 1);
    std::size_t c = b == std::string::npos ? b : input.find('\0', b + 1);
    if (c == std::string::npos)
        return 0;
    const std::string section = input.substr(0, a), key = input.substr(a + 1, b - a - 1),
                      value = input.substr(b + 1, c - b - 1), file = input.substr(c + 1);

    const platform::FileCache cache;
    if (!platform::replaceFile(path(), file))
        std::abort();
    (void)platform::readProfileString(path(), section, key, "default", 300);
    const std::optional<std::string> expected = testsupport::referenceProfileWrite(file, section, key, value);
    const bool written = platform::writeProfileString(path(), section, key, value);
    if (written != expected.has_value() || platform::readFile(path()) != expected.value_or(file))
        std::abort();
    if (written && simple(value) && simple(section) && simple(key) && !section.empty() && !key.empty()) {
        if (platform::readProfileString(path(), section, key, "", 100000) != value)
            std::abort();
        const std::string after = platform::readFile(path()).value_or("");
        // Whatever was inserted or replaced, the file's first line before it is kept.
        const std::size_t firstBreak = file.find_first_of("\r\n");
        if (firstBreak != std::string::npos && after.compare(0, firstBreak, file, 0, firstBreak) != 0)
            std::abort();
    }
    batchAgreesWithSingleWrites(file, section, key, value);
    return 0;
}
