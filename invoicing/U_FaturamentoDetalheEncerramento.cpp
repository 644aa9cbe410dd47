// The settlement header's closing steps: the close button (close or release), "e&Doc" over the
// order's open settlements with the hand-off to the e-document manager, the document check that
// also guards the printouts, the check of settlements made with the rancher's own invoices, and
// the e-mail of the settlement report.

#include "invoicing/U_FaturamentoDetalhe.h"

#include "framework/login/U_LoginOrdemCompra.h"
#include "framework/trelm/Database1.h"
#include "invoicing/EncerramentoAcerto.h"
#include "invoicing/EncerramentoSQL.h"
#include "invoicing/JanelasAcerto.h"
#include "invoicing/NotasDevolucao.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"

#include <QToolButton>

#include <memory>

namespace trelm {

using namespace invoicing;

namespace {

const QString kAtencao = QStringLiteral("Atenção");

} // namespace

// With a main window the company chosen there counts; a null principal_ means the window stands
// alone and the order's own company is used. The cash check and the TFSA calculation both take
// their company from here.
QVariant TF_FaturamentoDetalhe::empresaSelecionada() const
{
    return principal_ ? principal_->EmpresaSelecionada() : EmpresaOrdem();
}

// Gives 0 when the parameters are closed, have no row or lack the column. The callers compare a
// flag with 1, so a parameter that cannot be read counts as switched off.
double TF_FaturamentoDetalhe::parametro(const char* campo) const
{
    if (!Q_Parametros->isActive() || Q_Parametros->isEmpty())
        return 0;
    const dataset::Field* f = Q_Parametros->findField(QString::fromLatin1(campo));
    return f ? f->asFloat() : 0;
}

// The caption follows the ENCERRADO value of the current row, so this has to run after the list is
// re-read, not before: B_EncerrarClick tests the same value, and an old caption would announce the
// opposite action.
void TF_FaturamentoDetalhe::AtualizaBotaoEncerrar()
{
    const bool encerrado = acertoAtual(QStringLiteral("ENCERRADO")).toDouble() == 1;
    B_Encerrar->setText(encerrado ? QStringLiteral("&Liberar") : QStringLiteral("&Encerrar"));
    B_Encerrar->setToolTip(encerrado ? QStringLiteral("Libera Acerto") : QStringLiteral("Encerra Acerto"));
}

void TF_FaturamentoDetalhe::HabilitaLiberaAcerto()
{
    B_Encerrar->setEnabled(true);
    AtualizaBotaoEncerrar();
}

double TF_FaturamentoDetalhe::vValorsugeridoNFComplemento(const QVariant& idAcerto) const
{
    return ValorSugeridoNFComplemento(idAcerto);
}

// --- the close button ----------------------------------------------------------------------

void TF_FaturamentoDetalhe::B_EncerrarClick()
{
    if (!Q_Acerto->isActive() || Q_Acerto->isEmpty())
        return;
    if (acertoAtual(QStringLiteral("ENCERRADO")).toDouble() != 1)
        encerraAcertoAtual();
    else
        liberaAcertoAtual();
}

// Closes the current settlement after the cash check. The id is taken once at the start, and the
// list is read again only at the end, because the steps in between still use the current row.
void TF_FaturamentoDetalhe::encerraAcertoAtual()
{
    const QVariant id = acertoAtual(QStringLiteral("ID_ACERTO"));
    // A refusal returns before anything is closed. The first argument is true only when
    // ATIVA_ALCADA_COMPRA is exactly 1.
    if (!ValidaCaixaDisponivel(parametro("ATIVA_ALCADA_COMPRA") == 1, id, empresaSelecionada()))
        return;
    EncerraAcerto(id, false);
    // SEQUENCIAL_NOTA_ENTRADA comes from the row as listed before the close; AtivaQueryAcerto must
    // stay below this call.
    CalculaTFSA(parametro("TFSA_UTILIZA"), empresaSelecionada(), acertoAtual(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    AtivaQueryAcerto();
    AtualizaBotaoEncerrar();
}

// Releases a closed settlement through a chain of gates: slaughter date still open, invoices,
// login, the user's right and a confirmation. LiberaAcerto runs only after the last of them, so a
// refusal at any gate leaves the settlement closed.
void TF_FaturamentoDetalhe::liberaAcertoAtual()
{
    const QVariant id = acertoAtual(QStringLiteral("ID_ACERTO"));
    if (DataAbateFechadaSigsif(id)) {
        ui::warning(QStringLiteral("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. "
                                   "Caso seja necessário reabra a apuração.!"));
        return;
    }
    // Here true means stop: the invoices of this settlement prevent the release.
    if (VerificarNotasAutorizadas(true, id))
        return;
    {
        TF_LoginOrdemCompra login(this);
        ui::showModal(login);
        // A login that did not connect skips the whole block and just refreshes the button.
        if (login.conectou) {
            // The login proves the password; the right to release is the session user's own.
            Q_Funcionario->close();
            // Opened anew for each attempt, so LIBERAR_ACERTO is read now and not taken from an
            // earlier opening. No employee row is refused like any value other than 1.
            Q_Funcionario->open();
            if (Q_Funcionario->isEmpty() || Q_Funcionario->fieldByName(QStringLiteral("LIBERAR_ACERTO")).asFloat() != 1) {
                ui::warning(QStringLiteral("Usuário sem permissão para esta operação!"));
            } else if (ui::confirm(QStringLiteral("Deseja liberar o Acerto selecionado? "))) {
                // A false result leaves at once, so neither the success message nor the re-read
                // follows.
                if (!LiberaAcerto(id))
                    return;
                ui::information(QStringLiteral("Acerto Liberado! "));
                AtivaQueryAcerto();
            }
        }
    }
    AtualizaBotaoEncerrar();
}

// --- "e&Doc" -------------------------------------------------------------------------------

void TF_FaturamentoDetalhe::B_eDocClick()
{
    // The open settlements as listed now; each is positioned again after the list is re-read.
    QVariantList abertos;
    // The ids are collected before any close because encerraPeloEdoc reads the list again, which
    // could shift the row numbers this loop counts by. A closed query gives an empty list, and the
    // method goes straight on to the e-document manager.
    for (int i = 0; Q_Acerto->isActive() && i < Q_Acerto->recordCount(); ++i)
        if (Q_Acerto->valueAt(i, QStringLiteral("ENCERRADO")).toDouble() == 0)
            abertos << Q_Acerto->valueAt(i, QStringLiteral("ID_ACERTO"));
    // The first refusal ends the whole run. With open settlements 10, 11 and 12, a refusal of 11
    // leaves 10 already closed, 12 untried and the manager unopened.
    for (const QVariant& id : abertos)
        if (!encerraPeloEdoc(id))
            return;

    if (const auto& gerenciador = Janelas_Acerto().gerenciarOrdemCompra)
        gerenciador(this, OrdemCompra());
    else
        JanelaIndisponivel(QString::fromUtf8(kTituloGerenciadorEdoc));
    // The manager works on the order outside this window, so settlements, invoices and caption are
    // taken again once it returns, in that order because the caption reads the list.
    AtivaQueryAcerto();
    AbreNotasFiscais();
    AtualizaBotaoEncerrar();
}

// Closes one settlement and returns true only when each step has passed; a refused step returns
// false and B_eDocClick stops there. The checks come first, and EncerraAcerto runs only after
// them.
bool TF_FaturamentoDetalhe::encerraPeloEdoc(const QVariant& id)
{
    // validaDocumentos and acertoAtual take no id and read the current row, so the list must stand
    // on this settlement before they run.
    Q_Acerto->locate(QStringLiteral("ID_ACERTO"), id);
    // 1. Slaughter batches.
    if (contaLotes(id) == 0) {
        ui::messageBox(QStringLiteral("Atenção! Não existe Lote Abatido vinculado a este acerto. Por favor verifique!"), kAtencao,
                       ui::Icon::Warning);
        return false;
    }
    // 2. Returns: their invoices, generated when the settlement has no documents yet.
    const db::Params porId = db::Params().set("ID_ACERTO", id, db::FieldType::Float);
    if (Database1().execute(encerramento_sql::ContaDevolucoes(), porId).value(0, 0).toLongLong() > 0) {
        AbreNotasFiscais();
        // Generation happens only while the list shows no invoice, so a second attempt after a
        // later refusal does not generate the returns again. The list is then reopened so that the
        // loop below sees the new ones.
        if (Q_ExibeNF->isEmpty()) {
            GeraDevolucao(Database1(), ContextoDevolucaoDe(*this));
            AbreNotasFiscais();
        }
        for (int i = 0; i < Q_ExibeNF->recordCount(); ++i) {
            const QString situacao = Q_ExibeNF->valueAt(i, QStringLiteral("SITUACAO")).toString();
            const QString lado = Q_ExibeNF->valueAt(i, QStringLiteral("ENTRADASAIDA")).toString();
            // One cancelled (\"C\") or denied invoice is enough to refuse the close. ENTRADASAIDA
            // goes into the message so that the user can tell which side is meant.
            if (situacao == QLatin1String("C") || SituacaoDenegada(situacao)) {
                ui::messageBox(QStringLiteral("A NF de Devolução (") + lado +
                                   (situacao == QLatin1String("C")
                                        ? QStringLiteral(") está cancelada, portanto o Acerto não pode ser encerrado")
                                        : QStringLiteral(") está denegada, portanto o Acerto não pode ser encerrado")),
                               kAtencao, ui::Icon::Warning);
                return false;
            }
        }
    }
    // 3. and 4.
    if (!validaDocumentos())
        return false;
    PreparaClausulaAcerto(id);
    // 5. and 6. The cash check; the outside ERP hears of the close inside the close itself.
    if (!ValidaCaixaDisponivel(parametro("ATIVA_ALCADA_COMPRA") == 1, id, empresaSelecionada()))
        return false;
    // 7.
    if (!EncerraAcerto(id, true))
        return false;
    // 8.
    CalculaTFSA(parametro("TFSA_UTILIZA"), empresaSelecionada(), acertoAtual(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    // Shows the settlement as closed before B_eDocClick positions the list on the next one.
    AtivaQueryAcerto();
    return true;
}

// --- the document check --------------------------------------------------------------------

bool TF_FaturamentoDetalhe::validaDocumentos()
{
    // With no settlement listed there is nothing to object to, so the check passes. A cancelled
    // settlement also passes, without reaching any of the tests below.
    if (!Q_Acerto->isActive() || Q_Acerto->isEmpty())
        return true;
    if (acertoAtual(QStringLiteral("SITUACAO")).toString() == QLatin1String("C"))
        return true;
    const QVariant id = acertoAtual(QStringLiteral("ID_ACERTO"));
    // 1. and 2. Every advance of the order deducted before the documents go out.
    const db::Result r = Database1().execute(encerramento_sql::ValidacaoAdiantamentos(),
                                             db::Params()
                                                 .set("ORDEM", OrdemCompra(), db::FieldType::Float)
                                                 .set("EMPRESA", EmpresaOrdem(), db::FieldType::Float));
    // Two conditions switch this check on: the query returned a row and
    // OBRIGATORIO_DESC_ADIANTAMENTO is 1. With the parameter at 0 or unreadable, the advances
    // never hold the documents back.
    if (r.rowCount() > 0 && parametro("OBRIGATORIO_DESC_ADIANTAMENTO") == 1) {
        const double valor = Redonda(2, r.value(0, 0).toDouble());
        const double utilizado = Redonda(2, r.value(0, 1).toDouble());
        if (!(utilizado >= valor && valor <= 0) && Redonda(2, acertoAtual(QStringLiteral("VALOR_LIQUIDO")).toDouble()) > 0) {
            ui::error(QStringLiteral("ATENÇÃO: Não é possível imprimir os documentos porque não foi descontado o valor total dos "
                                     "Adiantamentos no(s) acerto(s) desta Ordem de Compra!"));
            return false;
        }
    }
    // 3.
    if (!ValidaValorTitulosPagar(true, id))
        return false;
    // 4.
    if (!VerificarAcertoPessoaJuridica())
        return false;
    // 5. The package's own checks; its error reaches the error window.
    Database1().execute(encerramento_sql::ValidaAcerto(), db::Params().set("ORDEM", OrdemCompra(), db::FieldType::Float));
    // Reached only if the call above did not throw; an exception leaves the method before it can
    // answer true.
    return true;
}

// Goes through the settlements of the whole order that the query returns, not just the current
// one. It does not stop at the first mismatch: each one is reported and opened for change in turn.
bool TF_FaturamentoDetalhe::VerificarAcertoPessoaJuridica()
{
    bool resultado = true;
    const db::Result r = Database1().execute(encerramento_sql::AcertosPessoaJuridica(),
                                             db::Params().set("ORDEM", OrdemCompra(), db::FieldType::Float));
    for (int i = 0; i < r.rowCount(); ++i) {
        const QVariant id = r.value(i, 0);
        // A suggested complement of 0 means that gross value and invoices agree; any other amount
        // is a difference.
        if (vValorsugeridoNFComplemento(id) == 0)
            continue;
        // OperacaoAcerto takes no id, so the list has to be moved to the settlement first. This
        // leaves another row current, but only on a path that ends in false, so encerraPeloEdoc
        // does not go on with the wrong row.
        Q_Acerto->locate(QStringLiteral("ID_ACERTO"), id);
        ui::messageBox(QStringLiteral("Atenção! O Valor Bruto do Acerto está diferente da somatória do Valor das Notas de PJ/NFe "
                                      "lançadas no Acerto!"),
                       kAtencao, ui::Icon::Warning);
        OperacaoAcerto(Operacao::Altera);
        // Stays false even if the user corrects the settlement in the window just shown; the check
        // has to be run again to pass.
        resultado = false;
    }
    return resultado;
}

// --- the e-mail button ---------------------------------------------------------------------

void TF_FaturamentoDetalhe::B_EmailClick()
{
    const auto& fabrica = Janelas_Acerto().relatorioAcertoEmail;
    if (!fabrica) {
        JanelaIndisponivel(QString::fromUtf8(kTituloRelatorioAcerto));
        return;
    }
    // The unique_ptr destroys the dialog when the method ends. Being a child of this window alone
    // would keep it alive until the window itself goes.
    std::unique_ptr<QDialog> janela(fabrica(this, OrdemCompra(), empresaSelecionada()));
    ui::showModal(*janela);
}

} // namespace trelm
