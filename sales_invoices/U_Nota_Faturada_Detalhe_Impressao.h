#pragma once
// "Detalhe Nota Faturada": prints the bank slips of the open receivables of outgoing notes, the
// notes of a loading or one manual note. The user picks the notes, the bank (0: all) and, for
// receivables kept in another currency index, the base date; the matrix run hands the slip query
// and the printer to the bank's configured print routine.

#include "framework/forms/U_Filter.h"
#include "platform/report/MatrixPrinter.h"

#include <QString>
#include <QVariant>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace trelm {

namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
class GridModel;
} // namespace ui

class TF_Nota_Faturada_Detalhe_Impressao : public TFilter {
    Q_OBJECT
public:
    // `notaAvulsa`: the manual-note variants of the slip queries.
    TF_Nota_Faturada_Detalhe_Impressao(QWidget* parent, bool notaAvulsa);

    double Empresa = 0;
    QString Metodo_Faturamento, Calculo_Mora, Calculo_Multa, RamoAtividade;
    double banco = 0;
    QString clausula_in;
    QString sql_impressao_boleto;

    dataset::Query* Q_Nota = nullptr;
    dataset::Query* Q_Nota_Avulsa = nullptr;  // one manual note (by its key)
    dataset::Query* Q_NotaMarchant = nullptr; // a loading whose notes go to the notes' own clients
    dataset::Query* Q_Indice = nullptr;
    dataset::Query* Q_Impressao_Boleto = nullptr;
    report::MatrixPrinter RDprint;

    QToolButton* b_Sair = nullptr;
    QToolButton* b_imprime = nullptr;
    QToolButton* B_ImpressaoLaser = nullptr;
    QToolButton* b_banco = nullptr;
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* CurrencyEdit1 = nullptr;
    QLabel* Label5 = nullptr;
    QDateEdit* AdrockDateTimeEdit1 = nullptr;
    QLineEdit* boleto_1 = nullptr;
    QLineEdit* boleto_2 = nullptr;

    bool notaAvulsa() const { return notaAvulsa_; }

    void CheckBox1Click();
    void CurrencyEdit1Exit();
    void b_bancoClick();
    void b_imprimeClick();
    void B_ImpressaoLaserClick();

    // The caller's steps before showing: the note list opened, and the base date offered when
    // the receivables are kept in another currency index.
    void abreNotas();
    void verificaIndice(const QString& nota, const QVariant& chave);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The selected rows of the note list.
    QList<int> linhasSelecionadas() const;
    // Puts the selected notes under key 0 of TRELM.CLAUSULA_IN (FRIG, SOAP) or into clausula_in,
    // and gives the restriction on `coluna` with the ids bound as parameters of `consulta`.
    QString restricaoNotas(const QList<int>& linhas, const QString& coluna, dataset::Query& consulta);
    bool ramoGravaClausula() const;
    double empresaEfetiva() const;

    bool notaAvulsa_;
    int imprimeBoletoLaser_ = 0;
};

namespace sales_invoices {
// Shows the window on one manual note, or on the notes of a loading (`marchant`: the notes go to
// the note's own client), modally, and releases it.
void ImprimeBoletosNotaAvulsa(QWidget* dono, const QVariant& empresa, const QVariant& sequencialNotaSaida);
void ImprimeBoletosRomaneio(QWidget* dono, const QVariant& empresa, const QVariant& sequencialRomaneio, bool marchant);
} // namespace sales_invoices

} // namespace trelm
