#include "platform/backends/backend.h"

#include "platform/backends/headless/headless_backend.h"

namespace qs::backend {
namespace {

std::unique_ptr<Backend>& Slot() {
  static auto* slot = new std::unique_ptr<Backend>;  // never destroyed: windows destroyed at exit use it
  return *slot;
}

}  // namespace

Backend& Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<HeadlessBackend>();
  return *slot;
}

void Install(std::unique_ptr<Backend> backend) { Slot() = std::move(backend); }

}  // namespace qs::backend
