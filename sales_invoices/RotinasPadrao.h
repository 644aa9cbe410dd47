#pragma once
// The module's own print routines for the printouts each installation lays out (RotinasImpressao.h):
// plain layouts an installation can configure until it has its own, registered under the names
// below. Each one is what its caller hands the routine and nothing more.
//
//   IMPRIME_DUPLICATA             the duplicates of the notes ("Notas Faturadas", the manual-note
//                                 browse through it, or any caller that lists them under key 8),
//                                 previewed by the slip folder's duplicate report
//   IMPRIME_NOTA_SAIDA            the notes of a "Notas Faturadas" print run, each on the
//                                 pre-printed form of its category's layout, then marked printed
//                                 with its receivables renumbered, in one transaction per note
//   IMPRIME_BOLETO_MATRICIAL      the slips of "Detalhe Nota Faturada"'s matrix run on the bank's
//                                 pre-printed form (24 × 82)
//   IMPRIME_CERTIFICADO_INSPECAO  the certificate's and the guide's item lines and the standard
//   IMPRIME_GUIA_TRANSITO         totals block of their form

#include <QObject>
#include <QString>
#include <QVariantList>

namespace trelm {
class TF_Nota_Faturada;
}

namespace trelm::sales_invoices {

inline constexpr const char* kRotinaDuplicata = "IMPRIME_DUPLICATA";
inline constexpr const char* kRotinaNotaSaida = "IMPRIME_NOTA_SAIDA";
inline constexpr const char* kRotinaBoletoMatricial = "IMPRIME_BOLETO_MATRICIAL";
inline constexpr const char* kRotinaCertificado = "IMPRIME_CERTIFICADO_INSPECAO";
inline constexpr const char* kRotinaGuia = "IMPRIME_GUIA_TRANSITO";

void RegistraRotinasPadrao();

// The notes a "Notas Faturadas" run hands its routines: the ids of `clausula_in`, else those
// under key 0 of TRELM.CLAUSULA_IN.
QVariantList NotasDaImpressao(const TF_Nota_Faturada& janela);

void ImprimeDuplicatas(QObject* alvo);
void ImprimeNotasSaida(QObject* alvo);
void ImprimeBoletosMatricial(QObject* alvo);
void ImprimeCertificadoInspecao(QObject* alvo);
void ImprimeGuiaTransito(QObject* alvo);

} // namespace trelm::sales_invoices
