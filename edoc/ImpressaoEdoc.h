#pragma once
// Printing from the e-document window, the rules that need no widget: which documents the
// manager renders and which go to the window's own conference reports, the manager's print and
// PDF-address requests, the end-of-run message and the name of the joined PDF of a run.

#include "edoc/ManagerEdoc.h"
#include "edoc/OperacoesEdoc.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace trelm::edoc {

// Where one selected document goes in a print or preview run.
enum class DestinoDocumento {
    Manager,           // rendered by the e-document manager (printer or PDF)
    Conferencia,       // key 5: the conference report (stamped copy of a cancelled note when printing)
    ConferenciaManual, // key 25: the manual CT-e report
    Recusado,          // listed by its number in the end-of-run message
};

enum class ModoImpressao { Impressao, Visualizacao };

// What the rule reads of a selected document.
struct DocumentoImpressao {
    QString situacao;          // D, P, A, C, G, E (MDF-e)
    int formaEmissao = 1;      // 1 normal, other values contingency modes
    int tarjaCancelada = 0;    // the company's "stamp a cancelled note" flag (NF-e, NFS-e)
    int documentoManual = 0;   // the CT-e's category is a manual document
};

DestinoDocumento destinoDocumento(TipoDocumento tipo, ModoImpressao modo, const DocumentoImpressao& documento);

// The message at the end of a run: none, a warning listing the refused documents (with its
// second line when others were printed) or, after a print run with nothing refused, the
// information that the documents went to the printer.
struct MensagemFimImpressao {
    enum class Tipo { Nenhuma, Aviso, Informacao };
    Tipo tipo = Tipo::Nenhuma;
    QString texto;
};
MensagemFimImpressao mensagemFimImpressao(const QStringList& recusados, bool algumImpresso, ModoImpressao modo);

// "Danfe", "Dactes" or "MDFe" followed by the moment as "ddMMyyyyhhmmss" and ".pdf".
QString nomeArquivoJunto(const QString& prefixo, const QDateTime& momento);

// The manager's print and PDF-address requests. The printer name is the user's chosen
// printer, empty for the manager's default; values in the query are URL-encoded. `cidade`,
// `numero` and `serie` are used by the NFS-e only. The CT-e print always goes to the manager's
// default printer.
struct DadosRequisicaoImpressao {
    QString chave;
    QString impressora;
    QString cidade;
    QString numero;
    QString serie;
};
Requisicao requisicaoImpressao(TipoDocumento tipo, const DadosRequisicaoImpressao& dados);
Requisicao requisicaoEnderecoPdf(TipoDocumento tipo, const DadosRequisicaoImpressao& dados);

// The local name of a downloaded PDF: the key (or number) kept to letters, digits, '-' and '_',
// followed by ".pdf"; empty when nothing is left.
QString nomeArquivoPdf(const QString& chaveOuNumero);
// The same with another ending (".xml").
QString nomeArquivoLocal(const QString& chaveOuNumero, const QString& extensao);

} // namespace trelm::edoc
