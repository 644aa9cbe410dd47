#pragma once
// "Modalidade de Pagamento": the editor of one modality row of a payable, how the payable (or a
// part of it) is paid electronically through one bank. It edits the current row of the payable
// detail's modality query; it shows the tab of the paying bank and, inside it, what the payment
// method code needs (payment_methods/AjusteTela.h).

#include "framework/forms/U_DetailGrid2.h"
#include "payment_methods/AjusteTela.h"
#include "payment_methods/ArranjoBancos.h"
#include "payment_methods/FormasLancamento.h"
#include "payment_methods/JanelasPagar.h"
#include "payment_methods/LeitorCodBar.h"

#include <QDate>
#include <QHash>
#include <QVariantList>

class QButtonGroup;
class QKeyEvent;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace trelm {

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Modalidade(DetalheTituloPagar& detalhe, NavegacaoTituloPagar& titulos,
                                       QWidget* parent = nullptr);

    // Tool bar additions and the bank of the modality.
    QToolButton* B_AtualizaCadForn = nullptr;
    QToolButton* B_Leitor = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit* DBEdit2 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QLineEdit* DBText2 = nullptr;
    QTabWidget* PageControl1 = nullptr;

    // A control of the designed layout by name (null when there is none).
    QWidget* Controle(const QString& nome) const { return controles_.value(nome); }
    template <class W>
    W* C(const QString& nome) const
    {
        return qobject_cast<W*>(Controle(nome));
    }
    QButtonGroup* Grupo(const QString& nome) const { return grupos_.value(nome); }
    // A page's or control's own visibility setting, and setting it.
    bool Visivel(const QString& nome) const;
    void DefineVisivel(const QString& nome, bool visivel);

    // Window state.
    QString SQL_TipoDocUnb;
    QString SQL_FilialCitiBank;
    QString SQL_Boleto;
    QString V_ModalidadePagamento;
    QString leiaute_pagfor;
    double NovoCodBanco = 0;

    dataset::Query* Q_ModalidadePagFor = nullptr;
    dataset::Query* Q_FinalidadeDocPagto = nullptr;
    dataset::Query* Q_CompTipoServicoPagto = nullptr;
    dataset::Query* Q_FinalidadeTedPagto = nullptr;
    dataset::Query* Q_EmpresaLocal = nullptr;
    dataset::Query* Q_Grid = nullptr;

    DetalheTituloPagar& Detalhe() const { return detalhe_; }
    NavegacaoTituloPagar& Titulos() const { return titulos_; }

    void MostraTabBanco();
    void AjustaTelaModalidade();
    // The state the adjustment computed, applied to the named controls.
    void Aplica(const payment_methods::EstadoTela& estado);

    void Grava() override;
    void B_GravaClick() override;
    void DBEdit2Exit();
    void SpeedButton6Click();
    void PageControl1Change();
    // "Cadastrar Bancos": the bank register, modal.
    void CadastrarBancosClick();

    // The payment method lists: a pick sets the code and what it needs.
    void DBComboBox1Change();
    void DBComboBox2Change();
    void dbFormaLancamentoChange();
    void AplicaFormaLancamentoBB();
    void dbFormaLancamentoRealChange();
    void dbFormaLancamentoUnbChange();
    void dbFormaLancamentoCtbChange();
    void dbFormaLancamentoItauChange();
    void dbFormaLancamentoSantanderChange();
    void DBCBFormaLancamentoBradescoChange();
    // Sicoob, Sofisa, Banrisul and Safra: the list from the database stores the code itself.
    void ModalidadeBancoChange(const QString& lista);

    // PIX keys of the Itaú, Bradesco CNAB 240, Sofisa and Banrisul pages: the key's length by
    // its type, its keystrokes, the check on leaving it. VerificaChavePix is the Bradesco key
    // check on the row's key (also run before saving and by the supplier update); it aborts
    // after its message when the key is refused.
    void VerificaChavePix();
    void TipoChaveChange(const QString& grupo);
    void ChavePixExit(const QString& edit);
    void DBM_pix_qrcode_Exit();
    void ckb_Banrisul_tipo_chave_pixClick();

    // The payee and slip banks: leaving their edits, their search (buttons and F3), the slip
    // bank's default barcode type, the payee's person type, the Citibank branch.
    void BancoCreditoExit(const QString& edit, bool escrever = true);
    void BancoTituloExit(const QString& edit, bool escrever = true);
    void PesquisaBanco(const QString& edit);
    double BuscaTipoCodBarPadrao(double banco);
    void PessoaFavorecidoExit(const QString& edit);
    void psqFilialCitiBankClick();
    void dbeFilialCitiBankExit();

    // The supplier's bank account or PIX key from the row, at once.
    void B_AtualizaCadFornClick();
    void AtualizaContaFornecedor();

    // Transfer details.
    void AdrockRadioGroup2Click();
    void AdrockRadioGroup2Exit();
    void AdrockRadioGroup3Exit();
    void AdrockDBDateTimeEdit4Exit();
    void cxDBRadioGroup10Exit();
    void FinalidadeHsbcExit(); // AdrockDBRadioGroup6Exit and DBEdit5Exit
    void rgpBanrisulCamaraCompensacaoClick();

    // Bank-slip entry: the split of the paying bank's page entry into the row by the barcode
    // kind's field layout, the field list, and the page handlers (entry, Enter, layout choice,
    // kind search, clear).
    void SetarCodBarraBoleto();
    void MostraCamposBoleto();
    void EntradaBoletoExit(const QString& entrada);
    void EntradaBoletoEnter(const QString& entrada);
    void LeiauteBoletoClick(const QString& leiaute);
    void PesquisaTipoCodBar(const QString& tipoCodBar);
    void LimpaEntradaBoleto(const QString& entrada);

    // Bills with a barcode (utility and tax), per page: the barcode left, a block of the typed
    // line left, the page put into barcode ("B") or typed-line ("L") entry.
    void ContasCodBarraExit(const QString& pagina);
    void ContasBlocoExit(const QString& pagina, int bloco);
    void AjustaLayoutContasTributos(const QString& tipo);
    // The clear buttons of a bills page: its barcode, its four blocks.
    void ContasLimpaCodBarra(const QString& pagina);
    void ContasLimpaBlocos(const QString& pagina);

    // Tax payments: the social-security payment code left (HSBC's older page silent on an
    // unknown code), its search, and an FGTS check box changed.
    void CodigoPagamentoExit(bool hsbc);
    void PesquisaCodigoPagamento(const QString& edit, bool hsbc);
    // `caixa`: the check box's name (its page decides the taxpayer code).
    void PagamentoFGTSChange(bool marcado, const QString& caixa = QString());
    // Unibanco's GPS list: the revenue code, or the document type of the picked code.
    void PesquisaGpsUnb(bool tipoDocumento);

    // Handlers that the reader and the four newer banks fill; until then they
    // do nothing.
    virtual void SetaValorCampoBoleto(bool todos);
    virtual void TipoCodBarExit(const QString& edit);
    virtual void ConfiguraLeitor() { ConfiguraLeitorCodBar(); }

    // The serial barcode reader: the port from the workstation's settings row, the reader
    // button's port choice, and each code read into the field of the modality's bank.
    payment_methods::LeitorCodBar* ComPortLeitor = nullptr;
    void ConfiguraLeitorCodBar();
    void B_LeitorClick();
    void ComDataPacketLeitorPacket(const QString& texto);
    // The connection lamps and their labels follow the port.
    void ComLedChange(bool conectado);
    void DBEdit19Exit() { BancoCreditoExit(QStringLiteral("DBEdit19")); }
    // A handler the screen state asks for (grid rebuild, exits, the newer banks' routines).
    virtual void Executa(const payment_methods::Acao& acao);

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaLayout();
    void ligaBotoes();
    void ligaBoleto();
    void ligaContas();
    void ligaTributos();
    void ligaLeitor();
    QDate emissaoTitulo() const;
    payment_methods::EntradaTela entradaTela() const;
    // What the four newer banks' arrangement and reset read of the row and the window.
    payment_methods::EntradaBanco entradaBanco() const;
    // The payable supplier's PIX key and its type into the row's empty ones.
    void ChavePixFornecedor();
    void abreListasBanco(int banco);
    void travaFavorecido(bool travar);
    // Sets a column of the row when it is being edited or inserted.
    void defineCampo(const QString& campo, const QVariant& valor);
    // A pick on a fixed list: the rules, then what they ask of the screen.
    void formaLancamento(payment_methods::PaginaForma pagina, bool ajusta = true);

    DetalheTituloPagar& detalhe_;
    NavegacaoTituloPagar& titulos_;
    QHash<QString, QWidget*> controles_;
    QHash<QString, QButtonGroup*> grupos_;
    QHash<QString, QVariantList> valoresGrupo_;
    QHash<QString, QString> campoGrupo_;
    QHash<QWidget*, QTabWidget*> paginas_;   // page -> its page control
    QHash<QWidget*, QToolButton*> pesquisaF3_; // edit -> its search button
    QStringList editsGrade_;                   // value edits of the pages' barcode field lists
    QStringList editsFavorecido_;              // edits bound to the favored party's columns
    QStringList gruposPessoaFavorecido_;       // radio groups bound to TIPO_PESSOA_FAVORECIDO
    bool favorecidoTravado_ = false;
    bool notaFechada_ = false;
    bool ajustando_ = false;
    // The shared pick list over `sql`; the chosen value (column `coluna`) into `campo`.
    bool escolheDaLista(QWidget* foco, const QString& sql, int coluna, bool palavras, const QString& campo);
    QHash<QWidget*, QString> tipoDaChave_; // key edit -> its key-type group
    QString tipoChave(const QString& grupo) const;
    bool teclaNaChave(QWidget* edit, QKeyEvent* tecla);
};

} // namespace trelm
