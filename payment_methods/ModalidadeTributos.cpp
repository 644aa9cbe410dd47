// Tax payments on the payment-method window: the social-security payment code (its search and
// lookup) and the FGTS check boxes.

#include "payment_methods/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/trelm/Database1.h"
#include "payment_methods/Contribuinte.h"
#include "payment_methods/FocoModalidade.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

namespace trelm {

namespace {

const QString kSqlCodigoInss = QStringLiteral(
    "SELECT ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM TRELM_RH.PARAMETRO_PAGAMENTO_INSS WHERE CODIGO = :codigo");
const QString kSqlPesquisaInss = QStringLiteral(
    "SELECT /*PRG #6018 */ CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\" FROM TRELM_RH.PARAMETRO_PAGAMENTO_INSS"
    " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO");

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaTributos()
{
    // The code edits: each tax page's INSS panel (edit, search, description) and HSBC's older pair.
    QList<QPair<QString, QString>> codigos{{QStringLiteral("DBEdit11"), QStringLiteral("SpeedButton9")}};
    for (auto it = controles_.cbegin(); it != controles_.cend(); ++it)
        if (it.key().endsWith(QLatin1String("_Edt"))) {
            const QString base = it.key().chopped(4);
            if (controles_.contains(base + QStringLiteral("_Descricao")))
                codigos.append({it.key(), base + QStringLiteral("_Pesquisa")});
        }
    for (const payment_methods::TributoBanco& t : payment_methods::TributosBancos())
        codigos.append({t.edtCodigo, t.btnCodigo});
    for (const auto& [edit, botao] : codigos) {
        const bool hsbc = edit == u"DBEdit11";
        if (QWidget* e = Controle(edit))
            DefineOnExit(e, [this, hsbc](QWidget* w) {
                payment_methods::EscreveCampo(w);
                CodigoPagamentoExit(hsbc);
            });
        if (auto* b = C<QToolButton>(botao))
            connect(b, &QToolButton::clicked, this, ui::guarded([this, edit, hsbc] { PesquisaCodigoPagamento(edit, hsbc); }));
    }
    // Unibanco: the built-in GPS code list gives the revenue code or the document type.
    if (auto* b = C<QToolButton>(QStringLiteral("psqCodPagGPSUnb")))
        connect(b, &QToolButton::clicked, this, ui::guarded([this] { PesquisaGpsUnb(false); }));
    if (auto* b = C<QToolButton>(QStringLiteral("psqTipoDocUnb")))
        connect(b, &QToolButton::clicked, this, ui::guarded([this] { PesquisaGpsUnb(true); }));
    // F3 opens the search of its own edit: the revenue code's and the document type's.
    const std::pair<const char*, const char*> gps[] = {{"TabTributoUnb_Receita", "psqCodPagGPSUnb"},
                                                      {"pnlTipoDocumentoTribUnb_Edt", "psqTipoDocUnb"}};
    for (const auto& [edit, botao] : gps)
        if (QWidget* e = Controle(QLatin1String(edit)))
            if (auto* b = C<QToolButton>(QLatin1String(botao))) {
                pesquisaF3_.insert(e, b);
                e->installEventFilter(this);
            }
    for (auto it = controles_.cbegin(); it != controles_.cend(); ++it)
        if (auto* c = qobject_cast<QCheckBox*>(it.value()); c && (it.key().endsWith(QLatin1String("_FGTS"))
                                                                  || it.key().startsWith(QLatin1String("ckPagFGTS"))))
            connect(c, &QCheckBox::clicked, this,
                    ui::guarded([this, nome = it.key()](bool marcado) { PagamentoFGTSChange(marcado, nome); }));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoExit(bool hsbc)
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return;
    const QString codigo = q.fieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")).asString().trimmed();
    if (codigo.isEmpty() || codigo == u"0")
        return;
    db::Result r;
    try {
        r = Database1().execute(kSqlCodigoInss, db::Params().set(QStringLiteral("codigo"), codigo.toDouble()));
    } catch (const std::exception&) {
        return; // a failing lookup leaves the fields as they were
    }
    if (r.rowCount() > 0) {
        defineCampo(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), r.value(0, 0));
        defineCampo(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"), r.value(0, 1));
        return;
    }
    // The older HSBC page is silent: its description empties and the identifier stays.
    defineCampo(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"), QVariant());
    if (hsbc)
        return;
    ui::messageBox(QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), QString(), ui::Icon::Error, ui::Ok);
    defineCampo(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), QVariant());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamento(const QString& edit, bool hsbc)
{
    if (escolheDaLista(Controle(edit), kSqlPesquisaInss, 1, true, QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")))
        CodigoPagamentoExit(hsbc);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaGpsUnb(bool tipoDocumento)
{
    if (tipoDocumento)
        escolheDaLista(Controle(QStringLiteral("pnlTipoDocumentoTribUnb_Edt")), SQL_TipoDocUnb, 3, false,
                       QStringLiteral("TIPO_DOCUMENTO"));
    else
        escolheDaLista(Controle(QStringLiteral("TabTributoUnb_Receita")), SQL_TipoDocUnb, 1, false,
                       QStringLiteral("CODIGO_RECEITA_TRIBUTO"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PagamentoFGTSChange(bool marcado, const QString& caixa)
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (ajustando_ || (q.state() != dataset::State::Edit && q.state() != dataset::State::Insert))
        return;
    if (q.state() == dataset::State::Insert && marcado)
        q.fieldByName(QStringLiteral("TIPO_CONTRIBUINTE"))
            .setValue(payment_methods::ContribuinteDoFgts(
                caixa, int(q.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).asInteger())));
    AjustaTelaModalidade();
}

} // namespace trelm
