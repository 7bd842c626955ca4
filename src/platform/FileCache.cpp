/*
 * Installs a fresh CacheStore for each FileCache's lifetime and reinstalls the outer one after; an
 * Operation brackets begin and end on the store installed when it starts.
 */
#include "FileCache.h"

#include "CacheStore.h"

namespace platform {

// The outer store is read before installing ours, so the destructor can reinstate it and nested
// owners unwind in order.
FileCache::FileCache() : m_store(std::make_unique<CacheStore>()), m_previous(CacheStore::installed())
{
    CacheStore::install(m_store.get());
}

FileCache::~FileCache()
{
    CacheStore::install(m_previous);
}

// The store is kept at construction so endOperation reaches the same store that beginOperation
// did.
FileCache::Operation::Operation() : m_store(CacheStore::installed())
{
    if (m_store)
        m_store->beginOperation();
}

FileCache::Operation::~Operation()
{
    if (m_store)
        m_store->endOperation();
}

} // namespace platform
