#include "receivables/ParcelasTituloReceber.h"

#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"
#include "receivables/ConsultasTituloReceberDetalhe.h"

namespace trelm::receivables {

NumeroParcela DivideNumeroParcela(db::Session& s, const QString& numero, const QVariant& separador)
{
    db::Params p;
    p.set(QStringLiteral("NUMERO"), numero);
    p.set(QStringLiteral("SEPARADOR"), separador.toString().isEmpty() ? QVariant() : separador);
    const db::Result r = s.execute(SqlDivideNumeroParcela(), p);
    if (r.rowCount() == 0)
        return {numero, QStringLiteral("1"), {}};
    return {r.value(0, 0).toString(), r.value(0, 1).toString(), r.value(0, 2).toString()};
}

int PrimeiraParcela(const QString& parcela)
{
    bool ok = false;
    const int n = parcela.trimmed().toInt(&ok);
    return ok ? n + 1 : 1;
}

QList<QDate> VencimentosParcelas(const QDate& base, int quantidade, int prazo, bool fixo)
{
    QList<QDate> r;
    QDate d = base;
    for (int i = 0; i < quantidade; ++i) {
        if (!fixo)
            d = d.addDays(prazo);
        r << d;
    }
    return r;
}

bool GeraParcelas(db::Session& s, const PedidoParcelas& p, double& ultima)
{
    const QList<QDate> vencimentos = VencimentosParcelas(p.vencimentoOriginal, p.quantidade, p.prazo, p.fixo);
    QVariant separador;
    {
        db::Params pe;
        pe.set(QStringLiteral("EMPRESA"), p.empresa);
        const db::Result r = s.execute(SqlParametrosTitulo(), pe);
        if (r.rowCount() > 0)
            separador = r.value(0, QStringLiteral("SEPARADOR_SUFIXO_PARCELA"));
    }
    const NumeroParcela partes = DivideNumeroParcela(s, p.numero.toString(), separador);
    int parcela = PrimeiraParcela(partes.parcela);
    for (int i = 0; i < vencimentos.size(); ++i, ++parcela) {
        const double chave = ProximoSequencial("TRELM_FIN.SQ_TITULO_RECEBER");
        const QString numero = NumeroTituloReceberFormatado(partes.prefixo, QString(), QString(), p.empresa.toDouble(), parcela);
        db::Params pr;
        pr.set(QStringLiteral("NUMERO"), numero);
        pr.set(QStringLiteral("EMPRESA"), p.empresa);
        pr.set(QStringLiteral("ESPECIE"), p.especie);
        pr.set(QStringLiteral("EMISSAO"), p.emissao);
        pr.set(QStringLiteral("CLIENTE"), p.cliente);
        const db::Result repetido = s.execute(SqlTituloRepetido(), pr);
        if (repetido.rowCount() > 0 && repetido.value(0, 0).toInt() > 0) {
            ui::warning(QString::fromUtf8("Operação não permitida! Já existe um título a receber com este mesmo número, cliente, "
                                          "data emissão, espécie e empresa!"));
            return false;
        }
        InsereClausulaIn(33, chave);
        db::Params pi;
        pi.set(QStringLiteral("CHAVE"), p.chave);
        pi.set(QStringLiteral("NOVA"), chave);
        // The due date travels as a date: a text would be read in whatever date order the
        // session's host left on the connection.
        pi.set(QStringLiteral("VENCIMENTO"), vencimentos[i]);
        pi.set(QStringLiteral("NUMERO"), numero);
        try {
            s.execute(SqlInsereParcela(), pi);
        } catch (...) {
            ultima = 0;
            throw;
        }
        ultima = chave;
    }
    return true;
}

} // namespace trelm::receivables
