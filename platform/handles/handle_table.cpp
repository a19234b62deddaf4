#include "platform/handles/handle_table.h"

#include "platform/handles/wrapper_map.h"

#include <unordered_map>

namespace qs::handles {
namespace {

struct Table {
  std::unordered_map<UINT_PTR, std::unique_ptr<Record>> records;
  // Handles start well above the small numbers that stand for system
  // colours in FillRect and window classes.
  UINT_PTR next = 0x10000;
};

Table& TheTable() {
  static Table* table = new Table;  // never destroyed: see the header
  return *table;
}

}  // namespace

void* Insert(std::unique_ptr<Record> record) {
  Table& t = TheTable();
  const UINT_PTR id = t.next++;
  t.records.emplace(id, std::move(record));
  return reinterpret_cast<void*>(id);
}

Record* Find(const void* handle) {
  if (handle == nullptr) return nullptr;
  Table& t = TheTable();
  auto it = t.records.find(reinterpret_cast<UINT_PTR>(handle));
  return it == t.records.end() ? nullptr : it->second.get();
}

void Erase(const void* handle) {
  WrapperMap::Get().HandleGone(handle);
  // The record is destroyed after it left the table, so that whatever its
  // destructor releases does not find it half gone.
  Table& t = TheTable();
  auto it = t.records.find(reinterpret_cast<UINT_PTR>(handle));
  if (it == t.records.end()) return;
  std::unique_ptr<Record> record = std::move(it->second);
  t.records.erase(it);
}

int Count(Kind kind) {
  int n = 0;
  for (const auto& [id, r] : TheTable().records) n += (!r->stock && r->kind == kind) ? 1 : 0;
  return n;
}

}  // namespace qs::handles
