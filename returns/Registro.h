#pragma once
// The returns folder's registrations: the reasons register and the return wizard over the demo
// return in the host stand-in's menu. Called once by the library's start-up.

namespace trelm::returns {
void Registra();
} // namespace trelm::returns
