/*
 * Answers the configuration calls without keeping state: Load and Save open their key in a local
 * THxRegistry, the JSON pair ignores its argument.
 */
#include "plugin/SvRkConfig.h"

#include "lib/hx/HxRegistry.h"

void TSvRkConfig::Load(const std::u16string& aKey, const std::u16string& /*aVersion*/) {
  THxRegistry reg;
  reg.OpenKeyReadOnly(aKey);
}

void TSvRkConfig::Save(const std::u16string& aKey) {
  THxRegistry reg;
  reg.OpenKey(aKey, true);
}

bool TSvRkConfig::LoadFromJson(TJSONObject* /*aJson*/) { return true; }

void TSvRkConfig::SaveToJson(TJSONObject& /*aJson*/) {}
