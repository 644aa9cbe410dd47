#pragma once
// The shared pick lists: one instance of each serves every caller, one at a time. They are made
// when the library loads (or at their first use) and freed when it is unloaded.

namespace trelm {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

void CriaPesquisas();
void LiberaPesquisas();

TF_PesquisaGlobal& F_PesquisaGlobal();
TF_PesquisaGlobal2& F_PesquisaGlobal2();
TF_PesquisaGlobal5& F_PesquisaGlobal5();
TF_PesquisaGlobal5Report& F_PesquisaGlobal5Report();

} // namespace trelm
