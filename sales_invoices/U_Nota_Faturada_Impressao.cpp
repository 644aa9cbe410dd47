// "Notas Faturadas": printing the selected notes ("&Nota Fiscal"), and what the window offers the
// configured print routines.
#include "sales_invoices/U_Nota_Faturada.h"

#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/Faturamento.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/report/MatrixPrinter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/ImpressaoNotaFaturada.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/JanelasNotaFaturada.h"
#include "sales_invoices/OrdemCarregamento.h"
#include "sales_invoices/RotinasImpressao.h"
#include "sales_invoices/U_Faturamento_Mensagem.h"
#include "sales_invoices/U_Numero_Nota.h"

#include <QLabel>
#include <QTableView>
#include <QTextStream>

#include <vector>

namespace trelm {

namespace {

std::unique_ptr<report::MatrixPrinter> impressora(int linhas, int colunas, int lpi, report::MatrixPitch cpi)
{
    auto p = std::make_unique<report::MatrixPrinter>();
    p->lines = linhas;
    p->columns = colunas;
    p->linesPerInch = lpi;
    p->pitch = cpi;
    return p;
}

QString extenso(double valor, int indice)
{
    db::Params p;
    p.set(QStringLiteral("VALOR"), valor, db::FieldType::Float);
    p.set(QStringLiteral("INDICE"), indice, db::FieldType::Integer);
    return Database1().execute(QStringLiteral("SELECT TRELM.EXTENSO(:VALOR, :INDICE) FROM DUAL"), p).value(0, 0).toString().trimmed();
}

} // namespace

void TF_Nota_Faturada::criaImpressoras()
{
    using report::MatrixPitch;
    RDprint = impressora(72, 170, 6, MatrixPitch::Cpi20);
    RDprint1 = impressora(64, 80, 8, MatrixPitch::Cpi17);
    RDPrintDup = impressora(36, 80, 6, MatrixPitch::Cpi10);
    RDprint2 = impressora(66, 80, 6, MatrixPitch::Cpi12);
    RDprint3 = impressora(66, 80, 6, MatrixPitch::Cpi12);
    RDprint4 = impressora(66, 80, 6, MatrixPitch::Cpi10);
}

void TF_Nota_Faturada::pula_linha()
{
    if (!F)
        return;
    for (int i = 0; i < num; ++i)
        *F << '\n';
}

QString TF_Nota_Faturada::RetZero(const QString& texto, int largura) { return sales_invoices::RetZero(texto, largura); }
QString TF_Nota_Faturada::RetRec(const QString& texto, int largura) { return sales_invoices::RetRec(texto, largura); }
QString TF_Nota_Faturada::RetSpace(const QString& texto, int largura) { return sales_invoices::RetSpace(texto, largura); }
QString TF_Nota_Faturada::Extenso1(double valor) const { return extenso(valor, 1); }
QString TF_Nota_Faturada::Extenso2(double valor, int indice) const { return extenso(valor, indice); }
bool TF_Nota_Faturada::PrintDialog1(QPrinter& impressora)
{
    return ui::dialogs().print(ui::PrintRequest{QStringLiteral("Imprimir"), &impressora});
}

void TF_Nota_Faturada::b_imprime_notaClick()
{
    if (!exigeSelecao(QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !")))
        return;
    std::vector<double> nfe;
    bool semValidade = false;
    clausula_in.clear();
    LimpaClausulaIn(0);
    const int atual = Q_Nota_Fiscal->recNo();
    const bool variante = sales_invoices::RamoFrigorifico(ramoNota());
    const bool trava = Q_Parametros->isActive() && Q_Parametros->fieldByName(QStringLiteral("TRAVAR_FAT_VALOR_DIVERGENTE")).asInteger() == 1;
    QStringList ids;
    std::vector<QVariant> impressas;
    {
        // The grid is not repainted while the walk moves through the notes.
        const QSignalBlocker semPintura(DBGrid1->view());
        struct Volta {
            dataset::Query& q;
            int linha;
            ~Volta() { q.setRecNo(linha); }
        } volta{*Q_Nota_Fiscal, atual};
        for (int linha : linhasSelecionadas()) {
            Q_Nota_Fiscal->setRecNo(linha);
            auto campo = [this](const char* c) { return Q_Nota_Fiscal->fieldByName(QString::fromLatin1(c)); };
            const QString descricao = campo("DESCRICAO_SITUACAO").asString();
            if (descricao == QLatin1String("Cancelada") || descricao == QLatin1String("Denegada"))
                continue;
            const QVariant id = campo("SEQUENCIAL_NOTA_SAIDA").value();
            impressas.push_back(id);
            if (variante)
                InsereClausulaIn(0, id);
            else
                ids << id.toString();
            const int semFiscal = campo("GERA_DOC_SEM_VALIDADE_FISCAL").asInteger();
            if (utiliza_nfe == 1 && (tipo_ambiente == 2 || (tipo_ambiente == 1 && semFiscal == 0)))
                nfe.push_back(id.toDouble()); // the list grows with the selection
            if (utiliza_nfe == 1 && tipo_ambiente == 1 && semFiscal == 1)
                semValidade = true;
            if (variante && campo("CODIGO_PAIS").asString().trimmed() == QLatin1String("55") &&
                campo("OPERACAO_PEDIDO").asString() != QLatin1String("B") && campo("EXISTE_TITULO").asInteger() != 0) {
                const QVariant pedido = campo("SEQUENCIAL_PEDIDO").value();
                const sales_invoices::ConferenciaPedido c = sales_invoices::ConferePedido(Database1(), pedido);
                if (c.diverge()) {
                    TF_Faturamento_Mensagem mensagem(this);
                    const QStringList linhas = sales_invoices::MensagemDivergencia(pedido, c, trava);
                    mensagem.Label1->setText(linhas.value(0));
                    mensagem.Label2->setText(linhas.value(1));
                    if (trava)
                        mensagem.somenteSair();
                    ui::showModal(mensagem);
                    if (!mensagem.confirma)
                        return;
                }
            }
        }
    }
    clausula_in = ids.join(QLatin1Char(','));

    TF_Numero_Nota numero(*this);
    bool imprime = controla_formulario == 0;
    if (controla_formulario > 0) {
        const bool homologacao = utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2);
        const QVariant empresa = F_Faturamento() ? F_Faturamento()->empresaSelecionada() : QVariant();
        const QVariant serie = Q_Nota_Fiscal->fieldByName(QStringLiteral("SERIE_CATEGORIA")).value();
        const QVariant especie = Q_Nota_Fiscal->fieldByName(QStringLiteral("ESPECIE_CATEGORIA")).value();
        v_numero_aux = sales_invoices::ProximoFormulario(Database1(), empresa, variante, utiliza_nfe, tipo_ambiente, serie, especie);
        ui::showModal(numero);
        bool valido = false;
        numero_nota_inicial = v_aux.toDouble(&valido);
        if (!valido) {
            ui::warning(QString::fromUtf8("Número Inválido!"));
            return;
        }
        if (homologacao && numero.ok) {
            if (v_numero_aux != numero_nota_inicial &&
                !ui::confirm(QString::fromUtf8("A última Nota de Saída impressa foi a %1\rConfirma a Impressão da Nota de número: %2?")
                                 .arg(QString::number(v_numero_aux, 'f', 0), QString::number(numero_nota_inicial, 'f', 0))))
                return;
            if (variante && sales_invoices::NumeroNotaExiste(Database1(), empresa, serie, especie, numero_nota_inicial)) {
                ui::error(QString::fromUtf8(" Já existe uma Nota impressa com este mesmo número!"));
                return;
            }
        }
        imprime = numero.ok;
    }
    if (imprime) {
        if (utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2)) {
            const auto& gerar = sales_invoices::Janelas_NotaFaturada().gerarNFe;
            if (!gerar)
                sales_invoices::JanelaIndisponivel(QString::fromUtf8(sales_invoices::kTituloNFe).trimmed());
            else if (!nfe.empty())
                gerar(this, nfe, controla_formulario > 0 ? numero_nota_inicial : -1);
            if (semValidade) {
                // The document reads and marks the notes of this walk under key 0, whatever the
                // line of business (elsewhere the walk leaves key 0 empty).
                LimpaClausulaIn(0);
                for (const QVariant& id : impressas)
                    InsereClausulaIn(0, id);
                imprimeDocumentoSemValidade();
            }
        }
        if (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2))
            sales_invoices::ImprimeRotinaConfig(QStringLiteral("imprime_nota_saida"), this,
                                                QString::fromUtf8("Não foi possível executar a impressão da(s) nota(s)!"));
    }
    Ativa_Query(F_Faturamento() ? F_Faturamento()->carregamento().SEQUENCIAL_ROMANEIO : QVariant());
}

QImage TF_Nota_Faturada::logotipo()
{
    // The logo is read once in the window's life; one that cannot be read is left out.
    if (!logotipoLido_) {
        logotipoLido_ = true;
        try {
            logotipo_ = LogotipoEmpresa();
        } catch (const std::exception&) {
            logotipo_ = QImage();
        }
    }
    return logotipo_;
}

void TF_Nota_Faturada::b_ordem_entregaClick()
{
    LimpaClausulaIn(0);
    db::Params p;
    p.set(QStringLiteral("ROMANEIO"), Q_Nota_Fiscal->isEmpty() ? QVariant() : Q_Nota_Fiscal->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value());
    const db::Result notas = Database1().execute(
        QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM TRELM_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND SITUACAO IN ('G', 'I')\n"
                       " ORDER BY SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA"),
        p);
    if (notas.rowCount() == 0) {
        ui::information(QString::fromUtf8("Não há ordens de entrega a serem impressas !"));
        return;
    }
    for (int i = 0; i < notas.rowCount(); ++i)
        InsereClausulaIn(0, notas.value(i, 0));
    auto ordem = sales_invoices::RelatorioOrdemCarregamento(Database1(), logotipo());
    TF_Preview previa(this);
    previa.Execute(ordem->relatorio);
}

void TF_Nota_Faturada::imprimeDocumentoSemValidade()
{
    auto doc = sales_invoices::RelatorioDocumentoSemValidade(Database1());
    logotipo();
    if (report::Element* logo = doc->relatorio.groups.front().header.element(QStringLiteral("Logotipo")))
        logo->image = logotipo_;
    TF_Preview previa(this);
    previa.AposImprimir = [] { sales_invoices::MarcaDocumentosImpressos(Database1()); };
    previa.Execute(doc->relatorio);
}

} // namespace trelm
