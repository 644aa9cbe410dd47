#pragma once
// "Modalidade de Pagamento": the editor of one modality row of a payable, how the payable (or a
// part of it) is paid electronically through one bank. It edits the current row of the payable
// detail's modality query; it shows the tab of the paying bank and, inside it, what the payment
// method code needs (payment_methods/AjusteTela.h).

#include "framework/forms/U_DetailGrid2.h"
#include "payment_methods/AjusteTela.h"
#include "payment_methods/JanelasPagar.h"

#include <QHash>
#include <QVariantList>

class QButtonGroup;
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

    // Handlers that the barcode entry, the payment method codes, the favored-party bank, the
    // transfer details, the PIX keys, the reader and the four newer banks fill; until then they
    // do nothing.
    virtual void SetaValorCampoBoleto(bool todos);
    virtual void AplicaFormaLancamentoBB() {}
    virtual void VerificaChavePix() {}
    virtual void ConfiguraLeitor() {}
    virtual void DBEdit19Exit() {}
    // A handler the screen state asks for (grid rebuild, exits, the newer banks' routines).
    virtual void Executa(const payment_methods::Acao& acao);

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaLayout();
    void ligaBotoes();
    payment_methods::EntradaTela entradaTela() const;
    void abreListasBanco(int banco);
    void travaFavorecido(bool travar);
    // Sets a column of the row when it is being edited or inserted.
    void defineCampo(const QString& campo, const QVariant& valor);

    DetalheTituloPagar& detalhe_;
    NavegacaoTituloPagar& titulos_;
    QHash<QString, QWidget*> controles_;
    QHash<QString, QButtonGroup*> grupos_;
    QHash<QString, QVariantList> valoresGrupo_;
    QHash<QString, QString> campoGrupo_;
    QHash<QWidget*, QTabWidget*> paginas_;   // page -> its page control
    QHash<QWidget*, QToolButton*> pesquisaF3_; // edit -> its search button
    QStringList editsFavorecido_;              // edits bound to the favored party's columns
    QStringList gruposPessoaFavorecido_;       // radio groups bound to TIPO_PESSOA_FAVORECIDO
    bool favorecidoTravado_ = false;
    bool notaFechada_ = false;
    bool ajustando_ = false;
};

} // namespace trelm
