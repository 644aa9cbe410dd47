/*
 * Checks the header of a cattle purchase order before it is saved, and offers separate yes-or-no
 * checks, some of which the rules call. ValidaCabecalho walks a fixed list of rules over one
 * shared context; a rule reads the order, often through the Ordem wrapper, queries the database
 * where needed, and returns a numbered refusal or nothing. The first refusal ends the walk, and
 * MostraRecusa turns it into a dialog unless the user has already seen one. Some rules also write,
 * to the order's row or to its documents, so the walk is more than a test and its sequence
 * matters.
 */
#include "purchase_orders/ValidacaoOrdem.h"

#include "framework/login/U_LoginOrdemCompra.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/ListaOrdemCompra.h"

#include <functional>
#include <vector>

namespace trelm::purchase_orders {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Runs SQL with named binds, so a name that appears several times in the text is set once. The
// origem argument labels the query and is plain ASCII, hence the Latin-1 conversion.
db::Result consulta(const char* sql, const db::Params& p, const char* origem)
{
    return Database1().execute(QString::fromUtf8(sql), p, QString::fromLatin1(origem));
}

// A thin view of the order's current row. It holds only a reference, so a rule can build one
// freely, but it must not outlive the query; the reference is also why the const method define can
// write.
struct Ordem {
    dataset::Query& q;
    QVariant v(const char* campo) const { return q.fieldByName(u(campo)).value(); }
    qlonglong n(const char* campo) const { return q.fieldByName(u(campo)).asInteger(); }
    QString s(const char* campo) const { return q.fieldByName(u(campo)).asString().trimmed(); }
    bool vazio(const char* campo) const
    {
        // Text made only of spaces counts as empty, but a numeric 0 does not, because it converts
        // to "0". Rules that treat 0 as absent test n() instead.
        const QVariant x = v(campo);
        return x.isNull() || x.toString().trimmed().isEmpty();
    }
    bool inserindo() const { return q.state() == dataset::State::Insert; }
    bool editando() const { return q.state() == dataset::State::Edit; }
    // Edit only: the value being saved differs from the one loaded.
    bool mudou(const char* campo) const
    {
        // A row being inserted has no loaded values to differ from, so the answer there is false.
        // A rule that must also run for a new order has to test inserindo() as well.
        if (!editando())
            return false;
        const dataset::Field& f = q.fieldByName(u(campo));
        const QVariant a = f.value(), b = f.oldValue();
        // Null is settled before the values are compared: null to 5, or 5 to null, is a change,
        // while null to null is not.
        if (a.isNull() || b.isNull())
            return a.isNull() != b.isNull();
        return a != b;
    }
    // Changes the query's current row only; no SQL runs here.
    void define(const char* campo, const QVariant& valor) const { q.fieldByName(u(campo)).setValue(valor); }
    QVariant id() const { return v("Número Ordem Compra"); }
};

// Drops the time of day, so 14:30 and 00:00 of one day compare as equal. Null becomes an invalid
// date, which callers test with isValid().
QDate data(const QVariant& v) { return v.isNull() ? QDate() : v.toDateTime().date(); }
QString ddmmyyyy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Binds the day at midnight, as Qt replaces an invalid time by 00:00 when the date is valid. An
// invalid date is bound as null.
QVariant diaBind(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime())) : QVariant(); }

using Regra = std::function<std::optional<Recusa>(ContextoCabecalho&)>;

std::optional<Recusa> recusa(int passo, TipoMensagem tipo, const QString& texto,
                             CampoCabecalho foco = CampoCabecalho::Nenhum)
{
    return Recusa{passo, tipo, texto, foco};
}

// 1. A closed slaughter schedule freezes the rancher and the property.
std::optional<Recusa> escalaFechada(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // The changes are tested first, so a plain save or a new order never queries the schedule.
    if ((o.mudou("Código Pecuarista") || o.mudou("ID_PROPRIEDADE_RURAL")) && VerificaExisteEscalaAbate(o.id()))
        return recusa(1, TipoMensagem::Aviso,
                      u("ATENÇÃO! Operação não Permitida!. Escala de Abate já fechada para essa Ordem de Compra, não será "
                        "possivel alterar Pecuarista e Propriedade Rural."));
    return std::nullopt;
}

// Reads the situation as stored now, past the query's loaded copy. A blank situation, or no row,
// reads as "PE".
QString situacaoDaLinha(const QVariant& ordem)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    const db::Result r = consulta("SELECT SITUACAO FROM TRELM_PEC.ORDEM_COMPRA_GADO "
                                  "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
                                  p, "situacao_ordem_compra");
    const QString s = r.rowCount() ? r.value(0, 0).toString().trimmed() : QString();
    return s.isEmpty() ? QStringLiteral("PE") : s;
}

// 2. Another user or process changed the situation since the order was read.
std::optional<Recusa> situacaoAtualizada(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    if (!o.editando())
        return std::nullopt;
    // The loaded value is compared, not the current one, because this very edit may be changing
    // the situation. With "AP" loaded and "CA" now in the database, the save is refused.
    QString carregada = c.ordem.fieldByName(u("Situação")).oldValue().toString().trimmed();
    // The same default as in situacaoDaLinha; without it a blank situation would differ from its
    // own "PE" and refuse the save.
    if (carregada.isEmpty())
        carregada = QStringLiteral("PE");
    if (situacaoDaLinha(o.id()) != carregada)
        return recusa(2, TipoMensagem::Aviso,
                      u("ATENÇÃO! Operação Cancelada, a situação desta Ordem de Compra foi atualizada por Outro "
                        "processo!"));
    return std::nullopt;
}

// 3, 4. Rancher and property are required.
std::optional<Recusa> partesObrigatorias(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // Both keys are demanded before the rules that look them up, so those can count on a filled
    // rancher and property.
    if (o.vazio("Código Pecuarista"))
        return recusa(3, TipoMensagem::Aviso, u("ATENÇÃO! É necessário informar o Pecuarista!"), CampoCabecalho::Pecuarista);
    if (o.vazio("ID_PROPRIEDADE_RURAL"))
        return recusa(4, TipoMensagem::Aviso, u("ATENÇÃO! É necessário informar a Propriedade Rural!"),
                      CampoCabecalho::Propriedade);
    return std::nullopt;
}

// 5. A receiving whose supplier flag must be cleared before the parties change. It guards a
// change of rancher or property only: every received order carries its own receiving of its own
// rancher, so checking every save would refuse the order's plain saves (the settlement road saves
// the header before each tab) and a changed rancher, compared by its new code, would never match.
std::optional<Recusa> recebimentoFornecedor(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    if (!o.mudou("Código Pecuarista") && !o.mudou("ID_PROPRIEDADE_RURAL"))
        return std::nullopt;
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), o.id(), db::FieldType::Integer);
    const db::Result r = consulta("SELECT R.PECUARISTA_PRINCIPAL, E.CODIGO_ENTIDADE"
                                  "  FROM TRELM_PEC.RECEBIMENTO_GADO R"
                                  "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO"
                                  " WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
                                  " ORDER BY R.ID_RECEBIMENTO_GADO",
                                  p, "Q_RecebimentoFornecedor");
    // Only the receiving with the lowest id is examined. It refuses when its flag is 1 and its
    // owner's code equals the rancher code loaded with the order; the left join leaves that code
    // null when the owner is not found, and then the rule passes.
    if (r.rowCount() > 0 && r.value(0, 0).toInt() == 1 && !r.value(0, 1).isNull() &&
        r.value(0, 1).toLongLong() == c.ordem.fieldByName(u("Código Pecuarista")).oldValue().toLongLong())
        return recusa(5, TipoMensagem::Caixa,
                      u("Já existe Recebimento para essa Ordem de Compra !") + QLatin1Char('\n') +
                          u("Para alterar o Pecuarista e/ou Propriedade da Ordem de Compra, desmarque primeiro o flag de "
                            "Fornecedor diferente no Recebimento!"));
    return std::nullopt;
}

// 6. A legal-entity rancher must be active in the state taxpayer registry.
std::optional<Recusa> contribuinteAtivo(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // The registry is consulted only for a new order or another property, which spares other saves
    // the lookup.
    if (!o.inserindo() && !o.mudou("ID_PROPRIEDADE_RURAL"))
        return std::nullopt;
    db::Params p;
    p.set(QStringLiteral("ID_PROPRIEDADE_RURAL"), o.v("ID_PROPRIEDADE_RURAL"), db::FieldType::Integer)
        .set(QStringLiteral("ID_PECUARISTA"), o.v("ID_ENTIDADE_PROPRIETARIO"), db::FieldType::Integer);
    // The property's own CNPJ and the state of its city come first; the entity's document and
    // state stand in when those are null.
    const db::Result r = consulta("SELECT NVL(PR.CNPJ_PROPRIEDADE, E.CPF_CNPJ) DOCUMENTO, NVL(CID.UF, E.UF) UF,"
                                  "       E.TIPO_ENTIDADE"
                                  "  FROM TRELM_VEN.ENTIDADE E"
                                  "  JOIN TRELM_PEC.PECUARISTA P ON P.ID_ENTIDADE = E.ID_ENTIDADE"
                                  "  JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = E.ID_ENTIDADE"
                                  "   AND PR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"
                                  "  LEFT JOIN TRELM_FIN.CEP CEP ON CEP.CEP = PR.CEP"
                                  "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE"
                                  " WHERE E.ID_ENTIDADE = :ID_PECUARISTA",
                                  p, "Q_ConsultaCNPJ");
    // Only type "J" goes on to the registry. The join also demands that the property belong to the
    // rancher, so a foreign property yields no row and passes here, to be caught by rule 8.
    if (r.rowCount() == 0 || r.value(0, 2).toString().trimmed() != QLatin1String("J"))
        return std::nullopt;
    // Result 1 refuses as not active and -1 as not verified, so a failed lookup stops the save as
    // well; other results pass.
    const int situacao = invoicing::ConsultaCNPJ(r.value(0, 0).toString(), r.value(0, 1).toString(), o.v("Empresa"));
    if (situacao == 1)
        return recusa(6, TipoMensagem::Aviso,
                      u("ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente."),
                      CampoCabecalho::Pecuarista);
    if (situacao == -1)
        return recusa(6, TipoMensagem::Aviso,
                      u("ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão ocorreu. Por "
                        "favor, tente novamente mais tarde."));
    return std::nullopt;
}

// 7. A new rancher or property goes to the order's receivings and producer invoices. Any
// database error refuses the save (it reaches the error window): documents must never keep the
// old parties while the order has new ones.
std::optional<Recusa> levaPartesAosDocumentos(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    if (!o.mudou("Código Pecuarista") && !o.mudou("ID_PROPRIEDADE_RURAL"))
        return std::nullopt;
    // These binds carry the parties as loaded, because the receivings still hold the old ones at
    // this point.
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), o.id(), db::FieldType::Integer)
        .set(QStringLiteral("ID_PROPRIEDADE_ANTIGA"), c.ordem.fieldByName(u("ID_PROPRIEDADE_RURAL")).oldValue(),
             db::FieldType::Integer)
        .set(QStringLiteral("ID_PROPRIETARIO_ANTIGO"), c.ordem.fieldByName(u("ID_ENTIDADE_PROPRIETARIO")).oldValue(),
             db::FieldType::Integer);
    const db::Result r = consulta(
        "SELECT (SELECT COUNT(*) FROM TRELM_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO) ACERTOS,"
        "       (SELECT COUNT(*) FROM TRELM_PEC.RECEBIMENTO_GADO R"
        "         WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
        "           AND R.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_ANTIGA"
        "           AND R.ID_ENTIDADE_PROPRIETARIO = :ID_PROPRIETARIO_ANTIGO) RECEBIMENTOS,"
        "       (SELECT COUNT(*) FROM TRELM_MAT.NOTA_ENTRADA N"
        "         WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO) NOTAS"
        "  FROM DUAL",
        p, "Q_DocumentosOrdem");
    // Nothing is carried over when the order has a settlement, or when it has neither a receiving
    // of the old parties nor an entry invoice. With 0 settlements, 2 receivings and 0 invoices the
    // question is asked; with 1 settlement it is not.
    if (r.value(0, 0).toLongLong() > 0 || (r.value(0, 1).toLongLong() == 0 && r.value(0, 2).toLongLong() == 0))
        return std::nullopt;
    // Declining cancels the save. The user has just answered a dialog, so the refusal goes out as
    // already shown, without text.
    if (!ui::confirm(u("Será necessário atualizar o Pecuarista e/ou Propriedade em todos os Recebimentos e Notas Fiscais "
                       "desta Ordem de Compra. Deseja continuar?")))
        return recusa(7, TipoMensagem::JaMostrada, QString());
    // A second set of binds, now with the new parties, serves both updates.
    db::Params n;
    n.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), o.id(), db::FieldType::Integer)
        .set(QStringLiteral("ID_PROPRIEDADE_RURAL"), o.v("ID_PROPRIEDADE_RURAL"), db::FieldType::Integer)
        .set(QStringLiteral("ID_ENTIDADE"), o.v("ID_ENTIDADE_PROPRIETARIO"), db::FieldType::Integer);
    // Both updates select by order alone, so they reach all of its receivings and producer
    // invoices, as the question announced, and not just the receivings counted above.
    consulta("UPDATE TRELM_PEC.RECEBIMENTO_GADO SET ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL,"
             " ID_ENTIDADE_PROPRIETARIO = :ID_ENTIDADE WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
             n, "Q_AtualizaRecebimento");
    consulta("UPDATE TRELM_PEC.NOTA_FISCAL_PRODUTOR SET ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL,"
             " ID_ENTIDADE = :ID_ENTIDADE WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
             n, "Q_AtualizaNotaProdutor");
    return std::nullopt;
}

// 8. The property must be the rancher's.
std::optional<Recusa> propriedadeDoPecuarista(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // ValidaPropriedade shows its own warning, hence the refusal marked as already shown. With
    // either key at 0 there is no pair to compare and the rule passes.
    if (o.n("ID_ENTIDADE_PROPRIETARIO") != 0 && o.n("ID_PROPRIEDADE_RURAL") != 0 &&
        !ValidaPropriedade(o.v("ID_PROPRIEDADE_RURAL"), o.v("ID_ENTIDADE_PROPRIETARIO")))
        return recusa(8, TipoMensagem::JaMostrada, QString());
    return std::nullopt;
}

// 9. An order whose every batch is invoiced is frozen.
std::optional<Recusa> ordemFaturada(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), o.id(), db::FieldType::Integer);
    // A batch yields 1 only when it has a settlement that is not cancelled and also a
    // DATA_LIBERACAO_FAT; otherwise it yields 0. A null CANCELADO counts as not cancelled.
    const db::Result r = consulta(
        "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_LOTE AL"
        "                               JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO"
        "                              WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND NVL(A.CANCELADO, 0) <> 1) THEN 0"
        "            WHEN L.DATA_LIBERACAO_FAT IS NOT NULL THEN 1 ELSE 0 END FATURADA"
        "  FROM TRELM_PEC.LOTE_ABATE L"
        " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
        " ORDER BY 1",
        p, "Q_LoteFaturado");
    // The ascending order puts a 0 first if there is one, so the first row answers for all
    // batches: 1, 0, 1 sorts to 0, 1, 1 and passes, while 1, 1 refuses. An order without batches
    // passes.
    if (r.rowCount() > 0 && r.value(0, 0).toInt() == 1)
        return recusa(9, TipoMensagem::Aviso, u("Operação não Permitida!") + QLatin1Char('\n') + u("Ordem de Compra Faturada!"));
    return std::nullopt;
}

// 10. The slaughter may not pass the order's validity.
std::optional<Recusa> validade(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // Applies only to an existing order that uses validity, and only while the editor is visible,
    // so saves made without the window skip it.
    if (!o.editando() || o.n("UTILIZA_VALIDADE_OC") != 1 || !c.editor.visivel)
        return std::nullopt;
    const QDate validade = data(o.v("DATA_VALIDADE"));
    // A missing validity date refuses. A missing slaughter date passes, since an invalid QDate
    // sorts before any valid one, and rule 12 refuses it. Slaughter on the last valid day is
    // accepted.
    if (!validade.isValid() || data(o.v("Data Abate")) > validade)
        return recusa(10, TipoMensagem::Aviso,
                      u("Operação não Permitida!") + QLatin1Char('\n') +
                          u("A Data do Abate não poderá ser maior que a Data de Validade da Ordem de Compra!"));
    return std::nullopt;
}

} // namespace

// Returns the text to show when the property is blocked, or nothing when it is free, so callers
// need no second query for the reason.
std::optional<QString> BloqueioPropriedade(const QVariant& propriedade)
{
    db::Params p;
    p.set(QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade, db::FieldType::Integer);
    // Only the newest history row decides; the id breaks the tie between entries of the same date.
    // An older block therefore has no effect once a later entry exists.
    const db::Result r = consulta("SELECT H.TIPO, H.SITUACAO_APROVACAO, H.MOTIVO"
                                  "  FROM TRELM_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H"
                                  " WHERE H.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"
                                  " ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC"
                                  " FETCH FIRST 1 ROWS ONLY",
                                  p, "Q_VerificaSituacao");
    // The property counts as blocked when that entry has type "B" and an approval situation other
    // than "A". A property without history is free.
    if (r.rowCount() == 0 || r.value(0, 0).toString().trimmed() != QLatin1String("B") ||
        r.value(0, 1).toString().trimmed() == QLatin1String("A"))
        return std::nullopt;
    return u("Atenção! Propriedade Rural Bloqueada!") + QLatin1Char('\n') + u("Motivo: ") + r.value(0, 2).toString();
}

namespace {

// 11. Blocked properties, of the negotiation and of the receiving.
std::optional<Recusa> propriedadeBloqueada(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    if (auto m = BloqueioPropriedade(o.v("ID_PROPRIEDADE_RURAL")))
        return recusa(11, TipoMensagem::Caixa, *m);
    // The receiving property is optional, so it is looked up only when filled in. Either block
    // gives the same step number, and the negotiation's is reported first.
    if (o.n("ID_PROPRIEDADE_RURAL_RECEB") != 0)
        if (auto m = BloqueioPropriedade(o.v("ID_PROPRIEDADE_RURAL_RECEB")))
            return recusa(11, TipoMensagem::Caixa, *m);
    return std::nullopt;
}

// 12. The slaughter date within the company's window, both ends included. A company without
// the window's size has no bounds, and no date is within them.
std::optional<Recusa> janelaAbate(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), o.v("Empresa"), db::FieldType::Integer);
    // The window is centred on the database's current day, not the workstation's. With a limit of
    // 5 and today the 10th, it runs from the 5th to the 15th.
    const db::Result r = consulta("SELECT TRUNC(SYSDATE) - DIAS_LIMITE_ABATE INICIO, TRUNC(SYSDATE) + DIAS_LIMITE_ABATE FIM"
                                  "  FROM TRELM_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                                  p, "Q_DiasLimiteAbate");
    const QDate inicio = r.rowCount() ? data(r.value(0, 0)) : QDate();
    const QDate fim = r.rowCount() ? data(r.value(0, 1)) : QDate();
    const QDate abate = data(o.v("Data Abate"));
    // A missing slaughter date is refused along with one outside the window. When the bounds are
    // missing, the message shows them blank.
    if (!inicio.isValid() || !fim.isValid() || !abate.isValid() || abate > fim || abate < inicio)
        return recusa(12, TipoMensagem::Aviso,
                      u("A Data do Abate deve estar entre: ") + ddmmyyyy(inicio) + u(" A ") + ddmmyyyy(fim),
                      CampoCabecalho::DataAbate);
    return std::nullopt;
}

// 13, 14. The calendar row and text of the order.
std::optional<Recusa> calendario(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // The number depends on the slaughter day alone, so it is counted again only for a new order
    // or a changed date; other saves keep the stored one.
    if (o.inserindo() || o.mudou("Data Abate")) {
        db::Params p;
        p.set(QStringLiteral("DATA_ABATE"), diaBind(data(o.v("Data Abate"))), db::FieldType::DateTime)
            .set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), o.id(), db::FieldType::Integer);
        // Counts the other orders of the same day. The half-open range from midnight to the next
        // midnight also catches rows stored with a time. If three other orders share the day,
        // CAMPO_RESOURCE becomes 3; leaving the order itself out keeps its own row from raising
        // its number.
        const db::Result r = consulta("SELECT COUNT(*) FROM TRELM_PEC.ORDEM_COMPRA_GADO"
                                      " WHERE DATA_ABATE >= :DATA_ABATE AND DATA_ABATE < :DATA_ABATE + 1"
                                      "   AND ID_ORDEM_COMPRA_GADO <> :ID_ORDEM_COMPRA_GADO",
                                      p, "Q_CampoResource");
        o.define("CAMPO_RESOURCE", r.rowCount() ? r.value(0, 0).toLongLong() : 0);
    }
    // A code of 0 gives an empty name without a lookup, which covers an order that has no
    // assessor.
    auto nome = [&](const char* campo) -> QString {
        if (o.n(campo) == 0)
            return QString();
        return BuscaCampo("TRELM_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", o.v(campo)).toString();
    };
    // Rebuilt at every save that gets this far, because the rancher, the assessor or CABECA may
    // have changed while the date stayed the same.
    o.define("NUMERO_DESCRICAO_OC",
             TextoItemCalendario(o.id(), nome("Código Pecuarista"), nome("Código Assessor"), o.v("CABECA")));
    return std::nullopt;
}

// 15, 16. What the company requires of a purchase.
std::optional<Recusa> exigenciasDaCompra(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    const QString primeira = u("Não é possivel efetuar a compra para este pecuarista! ") + QLatin1Char('\n');
    // Each requirement binds only when its company setting is 1. An empty NUMERO_CAR passes with
    // the setting at 0, and so does a missing buyer.
    if (o.vazio("NUMERO_CAR") && c.parametros.validaCadastAmbientalRural == 1)
        return recusa(15, TipoMensagem::Aviso, primeira + u("A propriedade rural não possui o Cadastro Ambiental."));
    if (o.vazio("Código Funcionário") && c.parametros.informarCompradorOc == 1)
        return recusa(16, TipoMensagem::Aviso, primeira + u("A propriedade rural não possui o Comprador Informado."));
    return std::nullopt;
}

// 17. The company of the line must have its purchase settings.
std::optional<Recusa> parametrosDaEmpresa(ContextoCabecalho& c)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), c.empresaLinha, db::FieldType::Integer);
    // Selecting two counts from DUAL always gives one row, even when both are 0, so the values
    // below are read without checking rowCount.
    const db::Result r = consulta(
        "SELECT (SELECT COUNT(*) FROM TRELM_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA),"
        "       (SELECT COUNT(*) FROM TRELM_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA) FROM DUAL",
        p, "Q_ExisteParametros");
    const QString empresa = c.empresaLinha.toString();
    // The two tables are tested separately so that the message tells the user which settings the
    // company lacks.
    if (r.value(0, 0).toLongLong() == 0)
        return recusa(17, TipoMensagem::Aviso,
                      u("Não existe parametros de Ordem de Compra de Gado configurado para a empresa ") + empresa + u("."));
    if (r.value(0, 1).toLongLong() == 0)
        return recusa(17, TipoMensagem::Aviso,
                      u("Não existe parametros de Compra de Gado configurado para a empresa ") + empresa + u("."));
    return std::nullopt;
}

// 18. Slaughter for others needs a warehouse of others' stock for the rancher.
std::optional<Recusa> abateTerceiros(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // Orders that are not for third parties pass inside validarOCTerceiro, so no test of the
    // slaughter type is needed here.
    if (!validarOCTerceiro(c.ordem))
        return recusa(18, TipoMensagem::Aviso,
                      u("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o Pecuarista ") +
                          o.s("Código Pecuarista") + u(" - ") + o.s("Pecuarista"),
                      CampoCabecalho::Pecuarista);
    return std::nullopt;
}

// 19, 20. The procedência, when tracking or the European Union export requires it.
std::optional<Recusa> procedencia(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // Either the order's own flag or the system setting is enough, so with the setting at 1 even
    // an order of untracked animals needs SIGLA.
    if ((o.n("RASTREADO") == 1 || BuscaConfig("UTILIZA_RASTREABILIDADE").toInt() == 1) && o.vazio("SIGLA"))
        return recusa(19, TipoMensagem::Aviso,
                      u("Atenção! O sistema está configurado para \"Utilizar Rastreabilidade\", portanto é obrigatório "
                        "informar a procedência para todas as compras efetuadas, mesmo não sendo animais Rastreados!"),
                      CampoCabecalho::Procedencia);
    // Independent of the tracking test above: an order with SIGLA filled can still be refused here
    // for lack of ID_DESTINO_ABATE.
    if (o.s("HABILITADO_UE") == QLatin1String("1") && o.vazio("ID_DESTINO_ABATE"))
        return recusa(20, TipoMensagem::Aviso,
                      u("A empresa da Ordem de Compra está com o parâmetro \"Habilitado Exportação para União Européia\" "
                        "marcado.") +
                          QLatin1Char('\n') + u("É obrigatório informar a PROCEDÊNCIA neste caso."),
                      CampoCabecalho::Procedencia);
    return std::nullopt;
}

// 21. Assessor and rancher must be active entities.
std::optional<Recusa> partesAtivas(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // An order may have no assessor, so an id of 0 skips the test instead of looking up an entity
    // that does not exist.
    if (o.n("ID_ENTIDADE_ACESSOR") != 0 && EntidadeAtiva(double(o.n("ID_ENTIDADE_ACESSOR"))) == 0)
        return recusa(21, TipoMensagem::Erro,
                      u("Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de "
                        "Entidades! "));
    // The rancher's code tells whether there is one, while the lookup goes by entity id.
    if (o.n("Código Pecuarista") != 0 && EntidadeAtiva(double(o.n("ID_ENTIDADE_PROPRIETARIO"))) == 0)
        return recusa(21, TipoMensagem::Erro,
                      u("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    return std::nullopt;
}

// 22. A procedência that requires the receivings' signature check.
std::optional<Recusa> procedenciaAssinatura(ContextoCabecalho& c)
{
    // The refusal carries no text, so MostraRecusa adds no dialog of its own for this rule.
    if (!VerificaProcedencia(c.ordem))
        return recusa(22, TipoMensagem::JaMostrada, QString());
    return std::nullopt;
}

// 23. The origination price table in force on the slaughter (or purchase) date.
std::optional<Recusa> tabelaPreco(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // Only the value 2 turns this rule on; 0, which is also what unreadable settings give, leaves
    // the price table alone.
    if (c.parametros.validarCotaOc != 2)
        return std::nullopt;
    // The setting at 1 picks the purchase date, other values the slaughter date. Bought on the 3rd
    // for slaughter on the 20th, an order looks for a table in force on the 3rd or on the 20th
    // accordingly.
    const QDate filtro = data(c.parametros.cotaAbateDataDigitacao == 1 ? o.v("Data") : o.v("Data Abate"));
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), c.empresaLinha, db::FieldType::Integer)
        .set(QStringLiteral("DATA"), diaBind(filtro), db::FieldType::DateTime);
    const db::Result r = consulta("SELECT DISTINCT P.ID_PRECO_ORIGINACAO"
                                  "  FROM TRELM_PEC.PRECO_ORIGINACAO P"
                                  "  JOIN TRELM_PEC.PRECO_ORIGINACAO_ITEM I ON I.ID_PRECO_ORIGINACAO = P.ID_PRECO_ORIGINACAO"
                                  " WHERE P.SITUACAO = 'A'"
                                  "   AND NVL(P.ENCERRADA, 0) = 0"
                                  "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                                  "   AND :DATA BETWEEN P.VIGENCIA_INICIAL AND P.VIGENCIA_FINAL"
                                  " ORDER BY 1",
                                  p, "QPrecoOriginacao");
    // A new order cannot be saved without a table in force. An existing one is never refused here.
    if (o.inserindo()) {
        if (r.rowCount() == 0)
            return recusa(23, TipoMensagem::Erro,
                          u("Atenção! Não existe tabela de Preço vigente na data ") + ddmmyyyy(filtro) +
                              u(". Por favor verifique!"));
        // When several tables are in force, the ordering makes the one with the lowest id win, so
        // the choice is repeatable.
        o.define("ID_PRECO_ORIGINACAO", r.value(0, 0));
    } else if (o.vazio("ID_PRECO_ORIGINACAO") && r.rowCount() > 0) {
        // Fills a gap only: an order that already has a table keeps it, even if another is in
        // force on the date now.
        o.define("ID_PRECO_ORIGINACAO", r.value(0, 0));
    }
    return std::nullopt;
}

// 24. The receiving property differs from the negotiation's.
std::optional<Recusa> propriedadeRecebimento(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // The receiving property is optional. The blank test keeps an empty one from being compared
    // with the negotiation's.
    if (!o.vazio("ID_PROPRIEDADE_RURAL_RECEB") && o.n("ID_PROPRIEDADE_RURAL_RECEB") == o.n("ID_PROPRIEDADE_RURAL"))
        return recusa(24, TipoMensagem::Erro,
                      u("Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por favor "
                        "verifique!"));
    return std::nullopt;
}

// 25. The daily purchase limit follows a modified order.
std::optional<Recusa> alcadaCompra(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // Never refuses; it only has the balance recomputed. Standing near the end of the list, it
    // runs after the rules that can refuse have passed, so a rejected header does not set it off.
    if (c.parametros.ativaAlcadaCompra == 1 && c.editor.v_modifica && o.n("ID_MODIFICA_OC") > 0)
        ReprocessaSaldoPelaOC(o.v("Empresa"), o.id());
    return std::nullopt;
}

// 26. The raw-material contract covering the property on the slaughter date.
std::optional<Recusa> contrato(ContextoCabecalho& c)
{
    Ordem o{c.ordem};
    // The contract is looked up for settings 1 and 2 alike; other values skip the rule.
    if (c.parametros.utilizaContratoMp != 1 && c.parametros.utilizaContratoMp != 2)
        return std::nullopt;
    // Property and slaughter date decide which contract applies, so an existing order that keeps
    // them, and its rancher, also keeps its contract data without a query.
    if (!o.inserindo() && !o.mudou("ID_PECUARISTA") && !o.mudou("ID_PROPRIEDADE_RURAL") && !o.mudou("Data Abate"))
        return std::nullopt;
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), o.v("Empresa"), db::FieldType::Integer)
        .set(QStringLiteral("ID_PROPRIEDADE_RURAL"), o.v("ID_PROPRIEDADE_RURAL"), db::FieldType::Integer)
        .set(QStringLiteral("DATA_ABATE"), diaBind(data(o.v("Data Abate"))), db::FieldType::DateTime);
    const db::Result r = consulta("SELECT C.ID_CONTRATO_MP, C.DATA_VIGENCIA_INICIAL, C.DATA_VIGENCIA_FINAL,"
                                  "       C.DIAS_MEDIA_INDICADORES"
                                  "  FROM TRELM_PEC.CONTRATO_MP C"
                                  "  JOIN TRELM_PEC.CONTRATO_MP_PROPRIEDADES CP ON CP.ID_CONTRATO_MP = C.ID_CONTRATO_MP"
                                  " WHERE C.SITUACAO_APROVACAO = 'A'"
                                  "   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                                  "   AND CP.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"
                                  "   AND :DATA_ABATE BETWEEN C.DATA_VIGENCIA_INICIAL AND C.DATA_VIGENCIA_FINAL"
                                  " ORDER BY C.ID_CONTRATO_MP",
                                  p, "Q_ContratoMP");
    // The first row is the matching contract with the lowest id. Its dates and indicator days are
    // copied together with the id, so the four fields always describe the same contract. Finding
    // none is not a refusal.
    if (r.rowCount() > 0) {
        o.define("ID_CONTRATO_MP", r.value(0, 0));
        o.define("DATA_VIGENCIA_INICIAL", r.value(0, 1));
        o.define("DATA_VIGENCIA_FINAL", r.value(0, 2));
        o.define("DIAS_MEDIA_INDICADORES", r.value(0, 3));
    }
    return std::nullopt;
}

// The list is built once, on first use, and its sequence is the order in which the user meets the
// refusals. Required keys must stay ahead of the rules that look them up, and the two last entries
// never refuse. A new rule takes effect only when it is listed here.
const std::vector<Regra>& regras()
{
    static const std::vector<Regra> r = {
        escalaFechada, situacaoAtualizada, partesObrigatorias, recebimentoFornecedor, contribuinteAtivo,
        levaPartesAosDocumentos, propriedadeDoPecuarista, ordemFaturada, validade, propriedadeBloqueada,
        janelaAbate, calendario, exigenciasDaCompra, parametrosDaEmpresa, abateTerceiros, procedencia,
        partesAtivas, procedenciaAssinatura, tabelaPreco, propriedadeRecebimento, alcadaCompra, contrato,
    };
    return r;
}

// A missing, closed or empty query, or an absent field, gives 0. The rules compare settings with 1
// or 2, so whatever cannot be read counts as switched off.
int inteiro(const dataset::Query* q, const char* campo)
{
    if (!q || !q->isActive() || q->isEmpty())
        return 0;
    const dataset::Field* f = q->findField(QString::fromLatin1(campo));
    return f ? int(f->asInteger()) : 0;
}

} // namespace

// Reads the settings once into a plain struct, so the rules need neither query. The purchase limit
// switch comes from the second query and the others from the first.
ParametrosCompra LeParametros(const dataset::Query* parametroCompra, const dataset::Query* parametros)
{
    ParametrosCompra p;
    p.validaCadastAmbientalRural = inteiro(parametroCompra, "VALIDA_CADAST_AMBIENTAL_RURAL");
    p.informarCompradorOc = inteiro(parametroCompra, "INFORMAR_COMPRADOR_OC");
    p.validarCotaOc = inteiro(parametroCompra, "VALIDAR_COTA_OC");
    p.cotaAbateDataDigitacao = inteiro(parametroCompra, "COTA_ABATE_DATA_DIGITACAO");
    p.utilizaContratoMp = inteiro(parametroCompra, "UTILIZA_CONTRATO_MP");
    p.ativaAlcadaCompra = inteiro(parametros, "ATIVA_ALCADA_COMPRA");
    return p;
}

std::optional<Recusa> ValidaCabecalho(ContextoCabecalho& contexto)
{
    // While the editor is only updating the situation, no rule runs, which also means that no
    // field is filled and no document is updated.
    if (contexto.editor.v_atualizando_situacao)
        return std::nullopt;
    // Stops at the first refusal, so the user sees one message at a time and the later rules, with
    // their writes, do not run.
    for (const Regra& regra : regras())
        if (std::optional<Recusa> r = regra(contexto))
            return r;
    return std::nullopt;
}

void MostraRecusa(const Recusa& recusa)
{
    // The refusal's type picks the dialog, and JaMostrada opens none because the user has already
    // had one, such as the question of rule 7. The field to focus is not handled here; that is
    // left to the caller.
    switch (recusa.tipo) {
    case TipoMensagem::Aviso: ui::warning(recusa.mensagem); break;
    case TipoMensagem::Erro: ui::error(recusa.mensagem); break;
    case TipoMensagem::Caixa: ui::messageBox(recusa.mensagem, u("Atenção"), ui::Icon::Warning); break;
    case TipoMensagem::JaMostrada: break;
    }
}

// Besides answering, it warns the user when the pair does not match, so a caller must not show a
// second message. A null key matches no row in SQL and therefore answers false.
bool ValidaPropriedade(const QVariant& idPropriedade, const QVariant& idProprietario)
{
    db::Params p;
    p.set(QStringLiteral("ID_PROPRIEDADE_RURAL"), idPropriedade, db::FieldType::Integer)
        .set(QStringLiteral("ID_ENTIDADE"), idProprietario, db::FieldType::Integer);
    const db::Result r = consulta("SELECT COUNT(*) FROM TRELM_PEC.PROPRIEDADE_RURAL"
                                  " WHERE ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL AND ID_ENTIDADE = :ID_ENTIDADE",
                                  p, "ValidaPropriedade");
    if (r.value(0, 0).toLongLong() > 0)
        return true;
    ui::warning(u("ATENÇÃO! A proriedade rural informada não pertence a este produtor."));
    return false;
}

bool validarOCTerceiro(const dataset::Query& ordem)
{
    const QString tipo = ordem.fieldByName(QStringLiteral("TIPO_ABATE")).asString().trimmed();
    const qlonglong pecuarista = ordem.fieldByName(u("Código Pecuarista")).asInteger();
    // Only slaughter type "T" with a rancher filled in needs the warehouse; everything else passes
    // without a query.
    if (tipo != QLatin1String("T") || pecuarista == 0)
        return true;
    db::Params p;
    p.set(QStringLiteral("CODIGO_ENTIDADE"), pecuarista, db::FieldType::Integer);
    // A warehouse counts only if its TERCEIROS is 2, it has at least one address and it is tied to
    // an entity with the rancher's code. One that lacks an address does not satisfy the rule.
    const db::Result r = consulta("SELECT COUNT(*) FROM TRELM_MAT.V_ALMOXARIFADO A"
                                  " WHERE A.TERCEIROS = 2"
                                  "   AND EXISTS (SELECT 1 FROM TRELM_MAT.ENDERECO_ALMOXARIFADO E"
                                  "                WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO)"
                                  "   AND A.ID_ENTIDADE_RELACIONADA IN (SELECT ID_ENTIDADE FROM TRELM_VEN.ENTIDADE"
                                  "                                      WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE)",
                                  p, "validarOCTerceiro");
    return r.value(0, 0).toLongLong() > 0;
}

// True once at least one carcass in any of the order's batches has LIBERADO_ENTRADA at 1. Batches
// alone, or carcasses not yet released, do not count.
bool VerificaExisteAbate(const QVariant& ordem)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    const db::Result r = consulta("SELECT COUNT(*) FROM TRELM_PEC.LOTE_ABATE L"
                                  "  JOIN TRELM_PEC.CARCACA_PESAGEM C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE"
                                  " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND C.LIBERADO_ENTRADA = 1",
                                  p, "VerificaExisteAbate");
    return r.value(0, 0).toLongLong() > 0;
}

// One batch with a closing date is enough to answer true, even if the order's other batches are
// still open. Rule 1 relies on this to freeze the parties.
bool VerificaExisteEscalaAbate(const QVariant& ordem)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    const db::Result r = consulta("SELECT COUNT(*) FROM TRELM_PEC.LOTE_ABATE L"
                                  " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND L.DATA_FECHAMENTO IS NOT NULL",
                                  p, "VerificaExisteEscalaAbate");
    return r.value(0, 0).toLongLong() > 0;
}

// True means the operation may go on; false comes after a message has been shown. The situation is
// read from the database, so an unsaved change in the editor plays no part.
bool VerificaSituacao(const QVariant& ordem, bool validarRecebimento, bool habilitaBotaoInclui)
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, db::FieldType::Integer);
    const db::Result r = consulta("SELECT TRIM(SITUACAO), NVL(ID_MODIFICA_OC, 0) FROM TRELM_PEC.ORDEM_COMPRA_GADO"
                                  " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
                                  p, "VerificaSituacao");
    const QString situacao = r.rowCount() ? r.value(0, 0).toString() : QString();
    // An order under modification passes whatever its situation, so this test must stay ahead of
    // the situation codes. With ID_MODIFICA_OC at 7, even an approved order is let through.
    if (r.rowCount() && r.value(0, 1).toLongLong() > 0)
        return true;
    // Shows the message and returns false, so that each branch can refuse in one expression.
    // Inside this function it hides the namespace's recusa, which builds a Recusa instead.
    auto recusa = [](const char* texto) {
        ui::messageBox(u(texto), u("Atenção"), ui::Icon::Warning);
        return false;
    };
    // An approved order still allows inclusion when habilitaBotaoInclui is set. The cancelled and
    // calculated situations below ignore that flag.
    if (situacao == QLatin1String("AP"))
        return habilitaBotaoInclui ? true : recusa("ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Aprovada!");
    if (situacao == QLatin1String("CA"))
        return recusa("ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!");
    if (situacao == QLatin1String("AC"))
        return recusa("ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Calculada!");
    // A received order is refused only if the caller asks for the receiving to be checked and is
    // not including; with validarRecebimento false, "RE" passes.
    if (situacao == QLatin1String("RE") && validarRecebimento && !habilitaBotaoInclui)
        return recusa("ATENÇÃO! Operação não permitida! Esta Ordem de Compra não pode ser alterada pois já foi recebida!");
    return true;
}

} // namespace trelm::purchase_orders
