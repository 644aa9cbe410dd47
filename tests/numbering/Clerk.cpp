// One clerk at work, a process of its own with its own database session (registered as the
// module's shared session, as the host leaves it), for the tests where several clerks save at the
// same moment. It prepares its document as the window does before the save (the number it is
// shown, the rows it reads), says "pronto <what it was shown>", waits for a line on its input, then
// on "vai" saves through the module's own routines and says "feito <result>", "recusado" (a
// refusal the user was shown) or "erro <text>"; on anything else it leaves without saving. Every message shown to the user is written as
// "mensagem <text>" and answered as the user would (OK, Yes).
//
//   trelm_clerk <conninfo> devolucao <settlement> <company> <supplier> <entity> <property>
//   trelm_clerk <conninfo> parcelas <payable>
//   trelm_clerk <conninfo> nota <company>
//   trelm_clerk <conninfo> nota-acerto <company> <series> <species>
//   trelm_clerk <conninfo> manifesto

#include "framework/trelm/Database1.h"
#include "invoicing/GeracaoNotaAcerto.h"
#include "invoicing/NotasDevolucao.h"
#include "payables/GeracaoParcelas.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/Manifestos.h"
#include "sales_invoices/RegrasNotaAvulsa.h"
#include "sales_invoices/U_ManifestoCarga.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "shell/Library.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>

#include <libpq-fe.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>

using namespace trelm;

namespace {

void diz(const std::string& linha)
{
    std::cout << linha << std::endl;
}

std::string texto(const QString& t)
{
    QString s = t;
    s.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s.toStdString();
}

// The user: reads every message and presses OK (or Yes).
class Usuario : public ui::Dialogs {
public:
    ui::ModalResult message(const ui::MessageRequest& r) override
    {
        diz("mensagem " + texto(r.text));
        return (r.buttons & ui::Yes) ? ui::mrYes : ui::mrOk;
    }
    std::optional<QString> input(const ui::InputRequest& r) override
    {
        diz("mensagem " + texto(r.prompt));
        return std::nullopt;
    }
    QString openFile(const ui::FileRequest&) override { return {}; }
    QString saveFile(const ui::FileRequest&) override { return {}; }
    QString folder(const ui::FolderRequest&) override { return {}; }
    bool print(const ui::PrintRequest&) override { return false; }
    int modal(QDialog&) override { return 0; }
};

QString numero(const QVariant& v) { return QString::number(qlonglong(v.toDouble())); }

// The record editor's save: post, apply and commit, all or nothing.
void gravaComoEditor(db::Session& s, dataset::Query& q)
{
    {
        db::TransactionScope t(s);
        q.post();
        q.applyUpdates();
        t.commit();
    }
    q.commitUpdates();
}

// What the clerk saves once told to: its result.
using Gravacao = std::function<QString()>;

// The settlement's returns, rebuilt as the returns grid and the "e&Doc" step do.
Gravacao devolucao(db::Session& s, char** a)
{
    invoicing::ContextoDevolucao c;
    c.acerto = QString::fromLatin1(a[0]).toDouble();
    c.empresa = QString::fromLatin1(a[1]).toDouble();
    c.fornecedor = QString::fromLatin1(a[2]).toDouble();
    c.entidade = QString::fromLatin1(a[3]).toDouble();
    c.propriedade = QString::fromLatin1(a[4]).toDouble();
    c.dataAcerto = c.emissao = c.entrada = QDate::currentDate();
    c.tipoFrete = QStringLiteral("C");
    c.calculoFaturamento = QStringLiteral("METODO_F");
    c.ramoAtividade = QStringLiteral("FRIG");
    c.moedaNacional = QStringLiteral("1");
    diz("pronto");
    return [&s, c] {
        invoicing::GeraDevolucao(s, c);
        return QString();
    };
}

// One installment more of a payable, "Projeção Dias" of 30 from its due date.
Gravacao parcelas(db::Session& s, char** a)
{
    payables::PedidoParcelas p;
    p.titulo = QString::fromLatin1(a[0]).toDouble();
    p.quantidade = 1;
    p.modo = payables::ModoVencimento::ProjecaoDias;
    p.inicio = QDate(2026, 1, 10);
    diz("pronto");
    return [&s, p] {
        const payables::ResultadoParcelas r = payables::GeraParcelas(s, p);
        return QString::number(r.valorUltima, 'f', 2);
    };
}

// The note editor as the record rules see it for a plain sale: no reference, coupon or export
// panel shown.
struct EditorVenda : sales_invoices::EditorNotaAvulsa {
    void NovoRegistro(dataset::Query&) override {}
    void AlteraRegistro(dataset::Query&) override {}
    void ConsultaRegistro(dataset::Query&) override {}
    void Visualiza(dataset::Query&) override {}
};

// A manual note of category 1 for client 10, numbered when its category is chosen, saved as the
// editor's save does (post, apply, commit).
Gravacao nota(db::Session& s, char** a)
{
    const int empresa = QString::fromLatin1(a[0]).toInt();
    sales_invoices::Janelas_NotaAvulsa().notaAvulsaDetalhe = [](TF_Nota_Avulsa&) { return std::make_unique<EditorVenda>(); };
    auto browse = std::make_shared<TF_Nota_Avulsa>();
    browse->AbreEmpresas(empresa);
    browse->ADTDataInicial->setDate(QDate(2026, 1, 1));
    browse->ADTDataFinal->setDate(QDate(2026, 12, 31));
    const db::Result p = s.execute(
        QStringLiteral("SELECT UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
        db::Params().set(QStringLiteral("E"), empresa));
    browse->utiliza_nfe = p.value(0, 0).toInt();
    browse->tipo_ambiente = p.value(0, 1).toInt();
    browse->tipo_emissor = p.value(0, 2).toInt();
    browse->B_LocalizaClick();
    dataset::Query& q = *browse->Q_Nota_Saida;
    q.append();
    q.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).setValue(1);
    q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(10);
    browse->ValidarCategoria_ComValidacao();
    diz("pronto " + numero(q.fieldByName(QStringLiteral("NOTA_SAIDA")).value()).toStdString());
    return [&s, browse] {
        gravaComoEditor(s, *browse->Q_Nota_Saida);
        sales_invoices::MostraAvisoNumero();
        return numero(browse->Q_Nota_Saida->fieldByName(QStringLiteral("NOTA_SAIDA")).value());
    };
}

// The settlement's own invoice in the company's own series: numbered as the settlement's save
// numbers it (under the series' lock) and written in the same transaction.
Gravacao notaAcerto(db::Session& s, char** a)
{
    const double empresa = QString::fromLatin1(a[0]).toDouble();
    invoicing::ConfiguracaoNumeracao c;
    c.controlaNumeracao = 1;
    c.serieMateriaPrima = QString::fromLatin1(a[1]);
    c.especieMateriaPrima = QString::fromLatin1(a[2]);
    diz("pronto");
    return [&s, empresa, c] {
        db::TransactionScope t(s);
        const double n = invoicing::ProximoNumeroNF(s, empresa, c);
        db::Params p;
        p.set(QStringLiteral("EMPRESA"), empresa, db::FieldType::Float);
        p.set(QStringLiteral("NUMERO"), QString::number(qlonglong(n)), db::FieldType::String);
        p.set(QStringLiteral("SERIE"), c.serieMateriaPrima, db::FieldType::String);
        p.set(QStringLiteral("ESPECIE"), c.especieMateriaPrima, db::FieldType::String);
        s.execute(QStringLiteral("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
                                 " NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, VALOR_TOTAL)"
                                 " VALUES (TRELM_MAT.SQ_NOTA_ENTRADA.NEXTVAL, :EMPRESA, 1, :NUMERO, :SERIE, :ESPECIE, 'F', 'F', 100)"),
                  p);
        t.commit();
        return QString::number(qlonglong(n));
    };
}

// A new manifest in the list window: its key when inserted, the number the detail proposes when
// it opens, saved through the list's own rules.
Gravacao manifesto(db::Session& s, char**)
{
    auto lista = std::make_shared<TF_ManifestoCarga>();
    lista->show();
    dataset::Query& q = *lista->Q_ManifestoCarga;
    q.append();
    q.fieldByName(QStringLiteral("NUMERO_MANIFESTO")).setValue(sales_invoices::ProximoNumeroManifesto(s));
    q.fieldByName(QStringLiteral("DATA_EMISSAO")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    diz("pronto " + numero(q.fieldByName(QStringLiteral("NUMERO_MANIFESTO")).value()).toStdString());
    return [&s, lista] {
        gravaComoEditor(s, *lista->Q_ManifestoCarga);
        return numero(lista->Q_ManifestoCarga->fieldByName(QStringLiteral("NUMERO_MANIFESTO")).value());
    };
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (argc < 3) {
        std::cerr << "usage: trelm_clerk <conninfo> <case> [arguments]\n";
        return 2;
    }
    shell::registerAll();
    Usuario usuario;
    ui::installDialogs(&usuario);
    PGconn* conexao = PQconnectdb(argv[1]);
    if (PQstatus(conexao) != CONNECTION_OK) {
        diz(std::string("erro ") + PQerrorMessage(conexao));
        return 1;
    }
    // As the host does before it hands its session over: the login has no rights of its own.
    PGresult* papel = PQexec(conexao, "set role trelm_user");
    const bool comPapel = PQresultStatus(papel) == PGRES_COMMAND_OK;
    PQclear(papel);
    if (!comPapel) {
        diz(std::string("erro ") + PQerrorMessage(conexao));
        PQfinish(conexao);
        return 1;
    }
    db::Session sessao;
    sessao.adopt(conexao);
    RegistraDatabase1(&sessao);
    const std::string caso = argv[2];
    char** a = argv + 3;
    int rc = 0;
    try {
        Gravacao grava;
        if (caso == "devolucao" && argc >= 8)
            grava = devolucao(sessao, a);
        else if (caso == "parcelas" && argc >= 4)
            grava = parcelas(sessao, a);
        else if (caso == "nota" && argc >= 4) {
            sessao.execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:E); END;"), db::Params().set(QStringLiteral("E"), std::atoi(a[0])));
            grava = nota(sessao, a);
        } else if (caso == "nota-acerto" && argc >= 6)
            grava = notaAcerto(sessao, a);
        else if (caso == "manifesto")
            grava = manifesto(sessao, a);
        else {
            diz("erro caso desconhecido " + caso);
            return 2;
        }
        std::string ordem;
        std::getline(std::cin, ordem);
        if (ordem == "vai")
            diz("feito " + grava().toStdString());
        else
            diz("desistiu");
    } catch (const platform::Abort&) {
        diz("recusado");
    } catch (const std::exception& e) {
        diz(std::string("erro ") + texto(QString::fromUtf8(e.what())));
        rc = 1;
    }
    RegistraDatabase1(nullptr);
    sessao.release();
    PQfinish(conexao);
    return rc;
}
