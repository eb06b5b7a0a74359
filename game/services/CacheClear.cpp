/*
 * Deletes locally stored data; a RemoteConfig already built keeps its values, since the file is
 * read only when an instance is built.
 */
#include "game/services/CacheClear.h"

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/FileHelper.h"

namespace douse {

void CacheClear::ClearCachesLevelData() {
    Log::info("清除缓存远程配置数据成功!!");
    FileHelper::DeleteRemoteConfigCacheFile();
}

void CacheClear::ClearPref() {
    PreferenceStore::instance().deleteAll();
    Log::info("清除缓存数据成功!!");
}

}  // namespace douse
