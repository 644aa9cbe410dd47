#pragma once
// The return wizard's walk through its twelve pages, without widgets: which page each bottom
// button leads to for each kind of return, the captions and enabled states of the pages'
// buttons, and the return letter. The window only follows what this tells it.

#include <QString>

#include <array>

namespace trelm::returns {

// The kinds of return, as the sales module's return window offers them.
enum class Modalidade {
    Devolucao = 0,
    Refaturamento = 1,
    Instrucoes = 2,
    Bonificacao = 3,
    RetornoBonificacao = 4,
    DevolucaoRejeitada = 5,
    Classificacao = 6,
    DevolucaoTituloPagar = 7,
    AbatimentoOutraVenda = 8,
};

// The letter a registered return carries to the packages: "Q" for a weight loss whatever the
// kind; "R" re-invoicing, "B" bonus and its return, "O" rebate on another sale, otherwise "D".
QString LetraDevolucao(int modalidade, bool quebraPeso);

inline constexpr int kPaginas = 12;
inline const QString kAvancar = QStringLiteral("&Avançar >");
inline const QString kAvancarMotivo = QStringLiteral("&Avançar>");
inline const QString kConcluir = QStringLiteral("&Concluir");

// The bottom bar of one page: the forward/conclude button (the first one), back and cancel.
struct BotoesPagina {
    QString avancar;
    bool avancarHabilitado = true;
    bool voltarHabilitado = true;
    bool cancelarHabilitado = true;
};

// What a button asks of the window besides moving between pages.
enum class Efeito {
    Nada,           // the button has no effect here
    Pagina,         // the current page changed
    Concluir,       // the return is concluded (Concluido := True, the wizard closes)
    TituloPagar,    // run the payable step, then call TituloPagarLancado when one was raised
};

class ReturnWizardFlow {
public:
    ReturnWizardFlow(int modalidade, int abrangencia);

    int modalidade() const { return modalidade_; }
    int abrangencia() const { return abrangencia_; }
    int pagina() const { return pagina_; }
    const BotoesPagina& botoes(int pagina) const { return botoes_.at(size_t(pagina)); }
    const BotoesPagina& atual() const { return botoes(pagina_); }
    // The registration button of Pagina0: available until a registration succeeded.
    bool registroHabilitado() const { return !atualizaItem_ && !registroBloqueado_; }
    bool atualizaItem() const { return atualizaItem_; }
    // Pagina11's choice: true "Instrução" (the default), false "Título a Pagar".
    bool escolhaInstrucao = true;

    // The page shown first: Pagina5 for instructions only, otherwise the reason on Pagina6.
    void Mostra();
    // The bottom buttons of the current page. `categoriaBonificacao`: the returned order's
    // category operation is "B" (asked only by kind 4 on Pagina0).
    Efeito Avancar(bool categoriaBonificacao = false);
    Efeito Voltar();
    // Whether "&Cancelar" of the current page asks before cancelling (Pagina6's does not).
    bool CancelarPergunta() const { return pagina_ != 6; }

    // What the pages' actions report.
    void MotivoInformado(bool valido);       // Pagina6: a reason code was given (or not)
    void AbatimentoValidado(bool valido);    // Pagina10: the rebate order passed its check
    void RegistroConcluido(bool sucesso);    // Pagina0: the registration succeeded or failed
    void AcaoExecutada();                    // an action of the current page was used
    void TituloPagarLancado();               // the payable step raised a payable
    // After the follow-up windows (also when they failed).
    void InstrucaoConcluida();               // Pagina1, 5 and 9's instruction
    void InstrucaoIntegralConcluida();       // Pagina2
    void BaixaConcluida();                   // Pagina3
    void PedidoGerado();                     // Pagina4, saved or not
    void TituloReceberLancado();             // Pagina7
    // Pagina9: instruction and payable exclude each other.
    bool instrucao9Habilitada = true;
    bool tituloPagar9Habilitado = true;
    // The payable step on Pagina0, 9 or 11: a payable raised, or none (the page's buttons come
    // back so that the step can be repeated or another path taken).
    void TituloPagarResultado(int pagina, bool lancado);

private:
    void vai(int pagina);
    // The back rule shared by Pagina1, Pagina5 and Pagina9.
    Efeito voltarRegraV();
    BotoesPagina& b(int pagina) { return botoes_.at(size_t(pagina)); }

    int modalidade_;
    int abrangencia_;
    int pagina_ = 6;
    bool atualizaItem_ = false;
    bool registroBloqueado_ = false;
    std::array<BotoesPagina, kPaginas> botoes_;
};

} // namespace trelm::returns
