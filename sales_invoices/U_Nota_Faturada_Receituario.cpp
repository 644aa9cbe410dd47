// "Notas Faturadas": the agronomic prescriptions of the selected notes ("&Receituário") and their
// matrix printout.
#include "sales_invoices/U_Nota_Faturada.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/report/MatrixPrinter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/Receituarios.h"
#include "sales_invoices/U_Receituarios.h"

#include <QTableView>

namespace trelm {

void TF_Nota_Faturada::b_receituarioClick()
{
    TF_Receituarios lista(*this);
    lista.Q_ReceituarioB->close();
    LimpaClausulaIn(1);
    if (!exigeSelecao(QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !")))
        return;
    const QStringList semCultura =
        sales_invoices::ProdutosSemCultura(Database1(), Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value());
    if (!semCultura.isEmpty())
        ui::information(QString::fromUtf8("As receitas para os produtos %1 não foram geradas porque não possuem culturas no cadastro de pedidos !")
                            .arg(semCultura.join(QLatin1Char(','))));
    {
        const QSignalBlocker semPintura(DBGrid1->view());
        struct Volta {
            dataset::Query& q;
            int linha;
            ~Volta() { q.setRecNo(linha); }
        } volta{*Q_Nota_Fiscal, Q_Nota_Fiscal->recNo()};
        QVariant agronomo; // chosen once per action; a cancelled pick list asks again at the next note
        for (int linha : linhasSelecionadas()) {
            Q_Nota_Fiscal->setRecNo(linha);
            const QVariant nota = Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value();
            const QString descricao = Q_Nota_Fiscal->fieldByName(QStringLiteral("DESCRICAO_SITUACAO")).asString();
            const bool fora = descricao == QLatin1String("Cancelada") || descricao == QLatin1String("Denegada");
            if (sales_invoices::ReceitasEmitidas(Database1(), nota) > 0) {
                if (!fora)
                    InsereClausulaIn(1, nota);
                continue;
            }
            if (agronomo.isNull()) {
                TF_PesquisaGlobal pesquisa(this);
                pesquisa.Query.setSql(sales_invoices::SqlAgronomos());
                pesquisa.ResultField = 2;
                pesquisa.WordSearch = true;
                agronomo = pesquisa.Open();
            }
            if (agronomo.isNull() || fora)
                continue;
            InsereClausulaIn(1, nota);
            sales_invoices::EmiteReceituario(Database1(), agronomo, nota);
        }
    }
    lista.Q_ReceituarioB->open();
    ui::showModal(lista);
}

void TF_Nota_Faturada::Imprime_Receituario()
{
    dataset::Query receitas(&Database1());
    receitas.setSql(sales_invoices::SqlReceituario(true));
    receitas.open();
    if (!RDReceituario)
        RDReceituario = std::make_unique<report::MatrixPrinter>();
    report::MatrixPrinter& rd = *RDReceituario;
    rd.lines = 66;
    rd.columns = 166;
    rd.pitch = report::MatrixPitch::Cpi12;
    rd.open();
    for (receitas.first(); !receitas.eof(); receitas.next()) {
        if (receitas.recNo() > 0)
            rd.newPage();
        sales_invoices::ImprimeReceita(rd, receitas);
    }
    rd.close();
    // The set-up shows the pages and sends them where the user chooses; cancelling prints nothing.
    rd.setup();
    receitas.close();
}

} // namespace trelm
