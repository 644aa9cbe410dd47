#pragma once
// The module's own print routine of an incoming cattle invoice (the name an installation puts in
// imprime_nota_servico_gado until it has its own form): the invoice on a plain 80 × 66 matrix form
// from the list's print queries, previewed and sent by the matrix set-up. "Imprimir Somente
// Espelho" prints the same page under "ESPELHO - SEM VALOR FISCAL".

namespace trelm {
class TF_NotaEntrada;
}

namespace trelm::payables {

inline constexpr const char* kRotinaNotaServicoGado = "IMPRIME_NOTA_SERVICO_GADO";

// Lays the invoice `sequencialNotaEntrada` out on the list's RDprint (the job opened and closed
// here) and returns; the caller's set-up step is not run.
void MontaNotaServicoGado(TF_NotaEntrada& lista, double sequencialNotaEntrada);
// The routine: the page, then the set-up that shows it and sends it.
void ImprimeNotaServicoGado(TF_NotaEntrada& lista, double sequencialNotaEntrada);

void RegistraRotinaNotaGado();

} // namespace trelm::payables
