#pragma once
// What a point-of-sale caller hands the e-document window and reads back: which database session
// runs the terminal's statements, who called (it decides how the log is kept), the kind of
// document a receipt goes out as, and the manager's service status read from its answer.

#include <QString>
#include <QStringList>

class QColor;
class QTextEdit;

namespace trelm::edoc {

// tcDBE: the terminal's settings and statements on the point-of-sale session; tcBDE: the
// company's NF-e settings and the module's own session.
enum class TTipoConexao { tcBDE, tcDBE };

// The point-of-sale front end, the e-document manager window, or a sending thread.
enum class TOrigemEnvio_Log { oePDV, oeGerenciadoreDOC, oeThreadEnvio };

// teNFCE goes by the manager's "nfce" paths, any other by its "nfe" paths; TeCFE is the CF-e SAT.
enum class TTipoEnvioNFCe { teNFCE, TeNFE, TeCFE };

// One send of a receipt.
struct TNFCe {
    double id_NFCe = 0;
    QStringList NFCe;
    QString chave_acesso, situacao, descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = TTipoEnvioNFCe::teNFCE;
};

// The manager's service status. `Modo`: 0 Normal, 1 FS-DA, 2 DPEC, 3 SCAN, 4 SVC-AN or EPEC,
// 5 SVC-RS; a word the reader does not know leaves it as the caller set it (-1 when not read).
struct TStatusNFCe {
    QString Ambiente, SitScan, SitSefaz;
    int Modo = -1;
};

// The status answers of the NFC-e and NF-e services read into `status`, cut at their markers
// ("AMBIENTE=", "MODOATUAL=", "SCAN=", "NORMAL=", "[Estatística]"). The NFC-e service ends its
// mode word at "NORMAL=", the NF-e service at "SCAN="; the NF-e service pads its SCAN and NORMAL
// values with a longer fixed prefix (13 characters against 4).
TStatusNFCe lerStatusNFCe(const QString& retorno, TStatusNFCe status = {});
TStatusNFCe lerStatusNFe(const QString& retorno, TStatusNFCe status = {});

// The manager's NFC-e mode for a receipt's emission type: "1" Normal, "5" FS-DA ("FSDA"),
// "9" offline contingency ("10"); any other type gives an empty mode.
QString modoManagerNFCe(const QString& tipoEmissao);

// The NF-e mode word as the manager takes it ("FS-DA" is sent as "FSDA").
QString palavraModoManagerNFe(const QString& modo);

// The message shown after the NF-e mode was changed.
QString mensagemModoNFeAlterado(const QString& modo);

// The contingency reasons of a ";"-separated setting, trimmed, blanks dropped.
QStringList motivosContingencia(const QString& texto);

// The manager's path word ("nfce" or "nfe"), its consult view ("TspdNFCe" or "TspdNFe") and the
// label of the kind in the log ("NFe" for TeNFE, else "NFCe").
QString caminhoNFCe(TTipoEnvioNFCe tipo);
QString visaoNFCe(TTipoEnvioNFCe tipo);
QString rotuloNFCe(TTipoEnvioNFCe tipo);

// The colour (bold unless black) of the next lines of a caller's log; nothing without one.
void corFita(QTextEdit* fita, const QColor& cor);

} // namespace trelm::edoc
