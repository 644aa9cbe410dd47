/*
 * Makes the slip windows reachable from the rest of the program without callers naming their
 * classes. Registra registers the banks and the component, then RegistraJanelasBoleto fills the
 * function slots of the shared Janelas_Boleto() object, and two menu entries are added last. A
 * slot that opens a window builds it, sets its fields, runs it and destroys it before returning,
 * so the fields must be set before the call that does the work. The menu entries differ:
 * dialogoDemo hands back a dialog that is still alive, built on the caller's widget.
 */
#include "bank_slips/Registro.h"

#include "bank_slips/BoletosNotas.h"
#include "bank_slips/ComponenteBoletoCOM.h"
#include "bank_slips/ConsultasBoleto.h"
#include "bank_slips/JanelasBoleto.h"
#include "bank_slips/ReceberDemo.h"
#include "bank_slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "bank_slips/U_PlugBoleto.h"
#include "bank_slips/U_Rel_DivergenciaHomologacao.h"
#include "bank_slips/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "bank_slips/gbBancos.h"
#include "framework/Registro.h"
#include "framework/forms/CamposPesquisa.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QPlainTextEdit>

#include <memory>

namespace trelm::bank_slips {

namespace {

// The menu's shortcut to the slip dialogs: over the open receivables list's current title, or,
// with none open, over the demo's first title (one whose account uses the slip service for the
// slip dialog).
template <typename Janela>
QDialog* dialogoDemo(QWidget* dono, bool servico)
{
    auto* receber = Janelas_Receber().lista ? nullptr : new ReceberDemo(PrimeiroTituloDemo(servico));
    auto* janela = new Janela(dono);
    // The dialog becomes the demo's parent, so Qt deletes the demo together with the dialog.
    if (receber)
        receber->setParent(janela);
    // Compiled for the detail dialog alone; the complementary one gets no key here. lista is read
    // again instead of being kept from the top, since with no list open on entry it depends on the
    // building of ReceberDemo to be set.
    if constexpr (std::is_same_v<Janela, TF_Titulo_Receber_Novo_Detalhe_Boleto>)
        janela->setSequencialTitulo(Janelas_Receber().lista->TituloAtual(QStringLiteral("CHAVE")).toDouble());
    return janela;
}

// The slip windows the receivable editor opens.
void RegistraJanelasBoleto()
{
    JanelasBoleto& j = Janelas_Boleto();
    j.boletosNotas = ImprimeBoletosNotas;
    j.gerenciarGeracaoBoleto = [](QWidget* dono, const QVariant& empresa, bool apenasSeNaoExistir, int operacao,
                                  bool enviar, bool somenteLinhaDigitavel) {
        auto janela = std::make_unique<TF_eDocImpressaoBoleto>(dono);
        janela->Empresa = empresa.toDouble();
        janela->setEnviaBoletoApenasSeNaoExistir(apenasSeNaoExistir ? 1 : 0);
        // The cast checks no range, so operacao has to be a value of TOperacaoBoleto.
        return janela->GerenciarGeracaoBoleto(static_cast<TOperacaoBoleto>(operacao), enviar, somenteLinhaDigitavel);
    };
    j.visualizaDuplicatas = [](QWidget* dono, const QVariant& empresa) {
        auto janela = std::make_unique<TF_eDocImpressaoBoleto>(dono);
        janela->Empresa = empresa.toDouble();
        janela->setEnviaBoletoApenasSeNaoExistir(0);
        janela->VisualizaDuplicata();
    };
    // Wraps the laser slip query as subquery X and adds two columns of the title. The closing
    // WHERE 1 = 1 lets a caller go on with AND conditions. The join is an inner one, so a row of X
    // without its title drops out.
    j.textoBoletosServico = [] {
        return QStringLiteral("SELECT /*PRG# 9070*/ X.*, TR.ID_INTEGRACAO_PLUGBOLETO, TR.TIPO_IMPRESSAO_PLUGBOLETO FROM (")
               + SqlBoletoLaser()
               + QStringLiteral(") X JOIN TRELM_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = "
                                "X.SEQUENCIAL_TITULO_RECEBER WHERE 1 = 1");
    };
    j.enviarBoletosServico = [](dataset::Query& titulos, dataset::Query& observacao, QTextEdit* log) {
        EnviarBoletosPlugBoleto(nullptr, titulos, observacao, log);
    };
    j.imprimirBoletosServico = [](dataset::Query& titulos, const QString& origem, const QString& contexto) {
        ImprimirBoletosPlugBoleto(nullptr, titulos, origem, contexto, QString());
    };
    j.imprimirLoteServico = [](dataset::Query* titulos, const QString& modo, QTextEdit* log, const QString& pasta) {
        ImprimirLotePlugBoleto(nullptr, titulos, modo, log, pasta);
    };
    j.textoObservacaoBanco = [] { return SqlObservacaoBanco(); };
    // The pointer owns the dialog, which therefore still exists after showModal ends and can be
    // asked for its outcome; the lambda returns that by value.
    j.impressaoBoleto = [](QWidget* dono, double chave, bool valorDocumento) {
        auto d = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(dono);
        d->setSequencialTitulo(chave);
        d->habilitaOpcaoValorDocumento(valorDocumento);
        ui::showModal(*d);
        return d->getNovoBoletoGerado();
    };
    j.boletoComplementar = [](QWidget* dono, const QString& origemProcesso) {
        auto d = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(dono);
        d->v_origem_processo = origemProcesso;
        if (origemProcesso == QLatin1String("S"))
            d->setWindowTitle(QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
        ui::showModal(*d);
    };
    j.visualizaBoletoGerado = [](QWidget* dono, const QVariant& empresa, double chave) {
        auto w = std::make_unique<TF_eDocImpressaoBoleto>(dono);
        // With this false, Falha shows its text in a dialog and aborts. reimprimeBoletoLote sets
        // it to true, so there a failure reaches the caller as an exception.
        w->ImpressaoBoletoPelaTelaTituloReceber = false;
        w->Empresa = empresa.toDouble();
        w->ImprimeBoletoGerado(chave, true);
    };
    // Called title by title: primeiro must be true for the first one, whose dialog is shown. The
    // later calls skip showModal and replay the choices that ListaReceber() holds.
    j.boletoLote = [](QWidget* dono, double chave, bool primeiro, bool habilitaComponentes) {
        auto d = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(dono);
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        d->setSequencialTitulo(chave);
        if (primeiro) {
            d->HabilitaDesabilitaComponentes(habilitaComponentes);
            ui::showModal(*d);
            return;
        }
        // The later titles take the choices made in the dialog for the first one.
        ListaTitulosReceber& l = ListaReceber();
        DefineDataDoCampo(d->edtDataBase, l.ImpressaoBoletoDataBase.date());
        d->mmJustificativa->setPlainText(l.ImpressaoBoletoJustificativa);
        // button() gives null for an id the group does not have, and the dialog then keeps its own
        // initial choice. setChecked does not emit clicked, hence the explicit call of the
        // handler.
        if (QAbstractButton* b = d->rdgValorDocumento->button(l.ImpressaoBoletoValorDocumento)) {
            b->setChecked(true);
            d->rdgValorDocumentoClick();
        }
        // "V" previews; any other value, the empty text included, prints.
        if (l.ImprimeVisualiza == QLatin1String("V"))
            d->B_VisualizaClick();
        else
            d->B_ImprimeClick();
    };
    j.reimprimeBoletoLote = [](QWidget* dono, const QVariant& empresa, double chave, bool visualizar) {
        auto w = std::make_unique<TF_eDocImpressaoBoleto>(dono);
        w->ImpressaoBoletoPelaTelaTituloReceber = true;
        w->Empresa = empresa.toDouble();
        w->ImprimeBoletoGerado(chave, visualizar);
    };
    j.boletoPefin = [](QWidget* dono, const QVariant& empresa, double idItem, const QDateTime& dataBase, bool lote) {
        auto w = std::make_unique<TF_eDocImpressaoBoleto>(dono);
        w->ImpressaoBoletoPelaTelaTituloReceber = lote;
        w->ID_SERASA_PEFIN_ITEM = idItem;
        // Replaces the constructor's 1. B_ImpressaoClick prints on 1 and previews on other values.
        w->Imprimir = 0;
        w->Empresa = empresa.toDouble();
        w->GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), 0, dataBase, QString(), true, true, false);
    };
    j.imprimeDivergenciaHomologacao = [](QWidget* dono) {
        auto r = std::make_unique<TF_Rel_DivergenciaHomologacao>(dono);
        r->Pr_ImprimeDivergenciaHomologacao();
    };
}

} // namespace

void Registra()
{
    RegistraBancos();
    RegistraComponenteBoletoCOM();
    RegistraJanelasBoleto();
    // The dialog is built when the entry is run, not here, so the open list is looked up at that
    // moment.
    RegistraEntradaMenu(QStringLiteral("Financeiro/Contas a Receber/Impressão Boleto"),
                        [](QWidget* dono) { return dialogoDemo<TF_Titulo_Receber_Novo_Detalhe_Boleto>(dono, true); });
    RegistraEntradaMenu(QStringLiteral("Financeiro/Contas a Receber/Boleto Complementar"),
                        [](QWidget* dono) { return dialogoDemo<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(dono, false); });
}

} // namespace trelm::bank_slips
