#pragma once
// The slip printing window's run on the real server: two open "CO" titles (1 and 2, bank 341,
// account 21) of company 1 for client 1500, title 1 related to note 900; the shell's "open" and
// "print" recorded instead of run; the workstation clock fixed.

#include "SlipDbFixture.h"

#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "framework/trelm/Sistema.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/clock/Clock.h"
#include "platform/report/Xlsx.h"

#include <QFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace trelm::test {

class ImpressaoBoletoTest : public SlipDatabase1Test {
protected:
    void SetUp() override
    {
        SlipDatabase1Test::SetUp();
        insereTitulosBoleto(db());
        db().adminExec("set role trelm;"
                       "insert into trelm.config_trelm (calculo_faturamento, calculo_mora, calculo_multa) values (null, 'METODO_C', 'METODO_A');"
                       "insert into trelm_fin.parametros (codigo_empresa, imprime_comprovante_entrega) values (1, 0);"
                       "update trelm_fin.conta_corrente set codigo_cedente = '1234567', digito_cedente = '8', posto_agencia = '07';"
                       "update trelm_fin.banco set observacao_boleto = 'Juros de <percentual mora diaria>% ao dia. Protesto em <dias protesto> dias.';");
        LimpaClausulaIn(10);
        LimpaClausulaIn(9);
        LimpaClausulaIn(8);
        report::setDesktopOpener([this](const QString& p) {
            abertos << p;
            return true;
        });
        executorAnterior_ = SubstituiExecutorPrograma([this](const QString&, const QStringList& args) {
            impressos << args.last();
            return true;
        });
        relogio_ = platform::clock::setWorkstationSource([] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0, 0)); });
    }
    void TearDown() override
    {
        platform::clock::setWorkstationSource(relogio_);
        SubstituiExecutorPrograma(executorAnterior_);
        report::setDesktopOpener({});
        SlipDatabase1Test::TearDown();
    }

    // Lists the titles under key 10 (the receivables' runs).
    static void lista(std::initializer_list<double> titulos)
    {
        LimpaClausulaIn(10);
        for (double t : titulos)
            InsereClausulaIn(10, t);
    }
    int linhas(const std::string& sql) { return std::stoi(admin(sql)); }
    int boletosGravados(int titulo)
    {
        return linhas("select count(*) from trelm_fin.titulo_receber_boleto where sequencial_titulo_receber = " + std::to_string(titulo));
    }
    // Makes and stores a slip of the title as a receivables run would (nothing printed).
    void gravaBoleto(double titulo)
    {
        TF_eDocImpressaoBoleto j;
        j.Faturamento = 1;
        lista({titulo});
        ASSERT_TRUE(j.GerarBoleto("M", "I", 0, QDateTime(QDate(2026, 12, 18), QTime()), {}, true, false, false));
        lista({});
    }
    // Pages of a PDF file, read back with the merge library.
    static int paginasPdf(const QString& caminho)
    {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(caminho).constData());
        return int(QPDFPageDocumentHelper(pdf).getAllPages().size());
    }

    QStringList abertos;
    QStringList impressos;

private:
    ExecutorPrograma executorAnterior_;
    platform::clock::Source relogio_;
};

} // namespace trelm::test
