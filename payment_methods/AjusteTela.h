#pragma once
// What the payment-method window shows for a paying bank and a payment method code: the bank's
// tab, the sub-page and panels the code needs, the enabled edits and radio items, a few captions
// and row defaults, and the favored party, payer and drawer defaults. Plain functions from the
// row's values to a screen state; the window applies the state to its named controls.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace trelm::payment_methods {

// The layout name that selects the CNAB 240 Bradesco tab.
inline const QString kLeiauteCnab240 = QStringLiteral("CNAB 240");

struct EntradaTela {
    int banco = 0;            // CODIGO_BANCO_MODALIDADE
    QString codigo;           // MODALIDADE_PAGAMENTO, compared as exact text
    bool inserindo = false;   // the row is being inserted
    QString leiaute;          // the bank's payment layout (LEIAUTE_PAGFOR)
    bool fgts = false;        // PAGAMENTO_FGTS = 1
    QString textoSantander;   // the text the Santander method list shows
    qlonglong codigoFavorecido = 0; // the payable's own favored party (0: none)
    qlonglong bancoFornecedor = 0;  // CODIGO_BANCO_FORNECEDOR (0: empty)
};

// A window handler the state asks to run after it is applied; with `seVisivel` set, only when
// that control is then visible.
struct Acao {
    QString nome;
    QString seVisivel;
    QString argumento; // for handlers that serve several controls: which one
    bool operator==(const Acao&) const = default;
};

// Names of handlers the state may ask for.
namespace acoes {
inline const QString RefazGrade = QStringLiteral("RefazGradeBoleto");          // rebuild the barcode-field grid
inline const QString ContasComCodigoBarras = QStringLiteral("ContasComCodigoBarras"); // utility page to barcode entry
inline const QString LimpaEdit1 = QStringLiteral("LimpaEdit1");
inline const QString AdrockRadioGroup2Click = QStringLiteral("AdrockRadioGroup2Click");
inline const QString edBancoExit = QStringLiteral("edBancoExit");
inline const QString DBEdit13Exit = QStringLiteral("DBEdit13Exit");
inline const QString DBEdit6Exit = QStringLiteral("DBEdit6Exit");
inline const QString dbeFilialCitiBankExit = QStringLiteral("dbeFilialCitiBankExit");
} // namespace acoes

// Only what is named changes; every other control keeps what it had. Radio items are named
// "<group>:<index>".
struct EstadoTela {
    std::map<QString, bool> visivel;          // controls and pages
    std::map<QString, bool> habilitado;       // controls and radio items
    std::map<QString, bool> somenteLeitura;   // edits made read-only (grey) or editable (white)
    std::map<QString, QString> legenda;       // captions of labels and pages
    std::map<QString, QString> paginaAtiva;   // page control -> its active page
    std::map<QString, int> itemEscolhido;     // data-bound radio group -> item chosen
    std::map<QString, QVariant> padroes;      // row column -> value (a null QVariant empties it)
    std::map<QString, int> tamanhoMaximo;     // edits -> their maximum length
    std::vector<Acao> acoes;

    void mostra(const QString& nome, bool sim = true) { visivel[nome] = sim; }
    void habilita(const QString& nome, bool sim = true) { habilitado[nome] = sim; }
    // `pagina` becomes active and the only visible one of `paginas`, in `controle`.
    void paginaUnica(const QString& controle, const QStringList& paginas, const QString& pagina);
    void junta(const EstadoTela& outro); // later values win
};

// The bank tab of a paying bank; empty when the bank has none.
QString TabDoBanco(int banco, const QString& leiaute);
// Every bank tab of the window, in order.
const QStringList& TabsBancos();

// The screen adjustment for the bank and code.
EstadoTela AjustaTela(const EntradaTela& entrada);
// The sub-pages of the Bradesco PAGFOR and HSBC tabs set while the window is shown.
EstadoTela PaginasAoMostrar(const EntradaTela& entrada);

// The favored party, payer and drawer step, run after the adjustment was applied. `linha` holds
// the row's current values (upper-case column names), `titulo` the payable's, `empresa` the
// local company's (RAZAO_SOCIAL, TIPO_PESSOA, CGC) when it was found; `visivel` tells whether a
// control (panel or tab) is visible now. Returns the columns to set, with their new values.
struct EntradaFavorecido {
    int banco = 0;
    QString leiaute;
    bool inserindo = false;
    QVariantMap linha;
    QVariantMap titulo;
    std::optional<QVariantMap> empresa;
};
std::map<QString, QVariant> AjustaFavorecido(const EntradaFavorecido& entrada,
                                             const std::function<bool(const QString&)>& visivel);
// Whether the company must be read for the step above (the Itaú favored panel is visible).
inline bool PrecisaEmpresa(const std::function<bool(const QString&)>& visivel)
{
    return visivel(QStringLiteral("pnlFavorecidoItau"));
}

} // namespace trelm::payment_methods
