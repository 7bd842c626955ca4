#pragma once

#include <memory>

namespace platform {

class CacheStore;

// What the file functions of this layer keep between calls: the parsed profile files and the
// folder listings, each checked against the file system by one freshness rule (same identity,
// size and modification time, and a time at least two seconds old unless our own write made it).
//
// The cache belongs to one owner: while a FileCache lives, the platform's file functions use it.
// The program's main() creates one for its run and each test creates its own, so nothing carries
// over from one test to the next. Without an owner every call reads the file system afresh:
// slower, never wrong. Owners nest; the innermost one is in use until it ends.
class FileCache final
{
public:
    FileCache();
    ~FileCache();
    FileCache(const FileCache&) = delete;
    FileCache& operator=(const FileCache&) = delete;

    // One core operation (a validation, a sweep, a maintenance command). While it runs each file
    // and folder is checked once, at its first use, instead of at every call; our own writes keep
    // the cache current meanwhile. Outside an operation every call checks again, so another
    // program's change is never missed. Operations nest; the outermost one counts. Without an
    // owner an operation does nothing.
    class Operation final
    {
    public:
        Operation();
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        CacheStore* m_store;
    };

private:
    std::unique_ptr<CacheStore> m_store;
    CacheStore* m_previous;
};

} // namespace platform
