#pragma once

// A local fake of the e-document manager server on FakeHttpServer: it speaks the manager's
// plain-HTTP text protocol under "/ManagerAPIWeb/", records every request (method, path, query,
// decoded form, cookie), keeps a small store of documents by access key and answers consults
// with their fields in the order the request's `Campos` names them, and answers a print request
// for a PDF (`url=1`) with the address of a one-page PDF it serves. A test scripts answers per
// path (exception answers, status and configuration texts, mode answers, the certificate date,
// slow answers) and serves files (a PDF, an XML) at addresses it gives. Instances are
// independent; several may run at once.
//
// Header-only, like FakeHttpServer: include it and link trelm_test_fakes.

#include "tests/support/fakes/FakeHttpServer.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace trelm::test {

struct EdocRequest {
    std::string method;
    std::string path;   // decoded, without the query
    std::string query;  // as sent
    std::map<std::string, std::string> params; // query keys, decoded (a key without "=" maps to "")
    std::map<std::string, std::string> form;   // POST fields, decoded (either form encoding)
    std::string body;   // as sent
    std::string cookie;
    std::string header(const std::string& name) const
    {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    httplib::Headers headers;
};

// One document the fake knows, by access key; the names are the manager's consult fields.
struct EdocDocumento {
    std::string chave;
    std::string nprotenvio, cstat, xmotivo, situacao, envemail, email, dtCancelamento, dtAutorizacao, nnf, serie,
        nprotcanc, xmldestinatario, xmlcancdestinatario, dtEncerramento, nprotEncerramento;
    std::string lote;
};

class FakeEdocManager {
public:
    explicit FakeEdocManager(int port = 0) : http_(FakeHttpServer::Tls::None, port)
    {
        http_.answerWith([this](const RecordedRequest& r) { return serve(r); });
    }

    int port() const { return http_.port(); }
    std::string host() const { return "127.0.0.1"; }
    std::string baseUrl() const { return http_.baseUrl(); }

    std::string delimitador = "|";

    // An answer for every request whose path and query (decoded) begin with `prefixo`; the
    // longest matching prefix wins over the others and over the fake's own answers.
    void responde(const std::string& prefixo, std::string corpo, int status = 200,
                  std::chrono::milliseconds atraso = std::chrono::milliseconds(0))
    {
        std::lock_guard lock(mutex_);
        FakeAnswer a;
        a.status = status;
        a.body = std::move(corpo);
        a.contentType = "text/plain; charset=utf-8";
        a.delay = atraso;
        roteiro_[prefixo] = std::move(a);
    }
    // Drops the answer scripted for `prefixo`: the fake answers those requests itself again.
    void esquece(const std::string& prefixo)
    {
        std::lock_guard lock(mutex_);
        roteiro_.erase(prefixo);
    }
    // Every answer waits this long first (a slow manager).
    void atraso(std::chrono::milliseconds espera)
    {
        std::lock_guard lock(mutex_);
        atraso_ = espera;
    }

    void guarda(EdocDocumento d)
    {
        std::lock_guard lock(mutex_);
        documentos_[d.chave] = std::move(d);
    }
    EdocDocumento documento(const std::string& chave) const
    {
        std::lock_guard lock(mutex_);
        auto it = documentos_.find(chave);
        return it == documentos_.end() ? EdocDocumento{} : it->second;
    }

    // The answer of the next send (or resolve) of `d.chave` (NF-e batches name each note's key
    // in "ID_A03=NFe<key>"); several queue up, one per send. Without one, a key the fake does
    // not know is authorised by a send or a resolve (protocol, date, number and series from the
    // key, its XML).
    void enfileira(EdocDocumento d)
    {
        std::lock_guard lock(mutex_);
        fila_[d.chave].push_back(std::move(d));
    }
    // The manager's XML of an authorised note, as the consult's last field carries it.
    static std::string xmlConsulta(const std::string& xml) { return "<![CDATA[" + xml + "]]>"; }
    static EdocDocumento autorizada(const std::string& chave)
    {
        EdocDocumento d;
        d.chave = chave;
        d.nprotenvio = "1502600000" + chave.substr(chave.size() >= 5 ? chave.size() - 5 : 0);
        d.cstat = "100";
        const std::string modelo = chave.size() == 44 ? chave.substr(20, 2) : std::string();
        d.xmotivo = modelo == "58"   ? "Autorizado o uso do MDF-e"
                    : modelo == "57" ? "Autorizado o uso do CT-e"
                                     : "Autorizado o uso da NF-e";
        d.situacao = "AUTORIZADA";
        d.dtAutorizacao = "15/12/2026 10:20:30";
        if (chave.size() == 44) {
            d.nnf = std::to_string(std::stol(chave.substr(25, 9)));
            d.serie = std::to_string(std::stol(chave.substr(22, 3)));
        }
        d.xmldestinatario = xmlConsulta("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave
                                        + "\"/></NFe><protNFe><chNFe>" + chave + "</chNFe></protNFe></nfeProc>");
        return d;
    }

    // The certificate's expiry answered to GETVENCIMENTOCERTIFICADO ("DD/MM/YYYY HH24:MI:SS", or
    // empty).
    void certificado(std::string data)
    {
        std::lock_guard lock(mutex_);
        certificado_ = std::move(data);
    }
    // Whether a mode change is kept in the status answer (the demo's manager; tests script it).
    void lembraModo(bool sim)
    {
        std::lock_guard lock(mutex_);
        lembraModo_ = sim;
    }
    std::string status = "[Geral]\r\nAMBIENTE=2 - Homologação|\r\nMODOATUAL=Normal|\r\nSCAN=[1] INATIVO|\r\n"
                         "NORMAL=[1] ATIVO|\r\n[Estatística]\r\nEnviadas=0\r\n";
    std::string configuracao = "ModoOperacao=Normal\r\nNumeroAutomatico=0\r\n";

    // Serves `conteudo` at an address of its own; returns that address.
    std::string serveArquivo(const std::string& nome, std::string conteudo,
                             std::string tipo = "application/pdf")
    {
        std::lock_guard lock(mutex_);
        FakeAnswer a;
        a.body = std::move(conteudo);
        a.contentType = std::move(tipo);
        arquivos_["/arquivos/" + nome] = std::move(a);
        return baseUrl() + "/arquivos/" + nome;
    }

    std::vector<EdocRequest> requisicoes() const
    {
        std::lock_guard lock(mutex_);
        return requisicoes_;
    }
    // The last request whose path ends with `fim` (empty when none).
    EdocRequest ultima(const std::string& fim = "") const
    {
        std::lock_guard lock(mutex_);
        for (auto it = requisicoes_.rbegin(); it != requisicoes_.rend(); ++it)
            if (fim.empty() || (it->path.size() >= fim.size() && it->path.compare(it->path.size() - fim.size(), fim.size(), fim) == 0))
                return *it;
        return {};
    }

    // The consult line of a document with the fields named in `campos` (comma-separated).
    std::string linhaConsulta(const EdocDocumento& d, const std::string& campos) const
    {
        std::string linha;
        std::stringstream s(campos);
        std::string campo;
        bool primeiro = true;
        while (std::getline(s, campo, ',')) {
            if (!primeiro)
                linha += delimitador;
            primeiro = false;
            linha += campoDe(d, campo);
        }
        return linha;
    }

    static std::string decodifica(const std::string& s) { return httplib::detail::decode_url(s, true); }

    // name=value pairs separated by `sep` (values decoded unless `decodificado`).
    static std::map<std::string, std::string> pares(const std::string& texto, char sep, bool decodificar)
    {
        std::map<std::string, std::string> m;
        std::stringstream s(texto);
        std::string par;
        while (std::getline(s, par, sep)) {
            if (!par.empty() && par.back() == '\n')
                par.pop_back();
            if (par.empty())
                continue;
            const auto igual = par.find('=');
            std::string nome = igual == std::string::npos ? par : par.substr(0, igual);
            std::string valor = igual == std::string::npos ? std::string() : par.substr(igual + 1);
            m[decodificar ? decodifica(nome) : nome] = decodificar ? decodifica(valor) : valor;
        }
        return m;
    }

private:
    static std::string campoDe(const EdocDocumento& d, const std::string& campo)
    {
        static const std::map<std::string, std::string EdocDocumento::*> mapa = {
            {"nprotenvio", &EdocDocumento::nprotenvio}, {"chave", &EdocDocumento::chave},
            {"cstat", &EdocDocumento::cstat}, {"xmotivo", &EdocDocumento::xmotivo},
            {"motivo", &EdocDocumento::xmotivo}, {"situacao", &EdocDocumento::situacao},
            {"envemail", &EdocDocumento::envemail}, {"email", &EdocDocumento::email},
            {"dtcancelamento", &EdocDocumento::dtCancelamento}, {"dtautorizacao", &EdocDocumento::dtAutorizacao},
            {"nnf", &EdocDocumento::nnf}, {"numero", &EdocDocumento::nnf}, {"serie", &EdocDocumento::serie},
            {"nprotcanc", &EdocDocumento::nprotcanc}, {"xmldestinatario", &EdocDocumento::xmldestinatario},
            {"xmlcancdestinatario", &EdocDocumento::xmlcancdestinatario},
            {"dtencerramento", &EdocDocumento::dtEncerramento}, {"nprotencerramento", &EdocDocumento::nprotEncerramento},
            {"nct", &EdocDocumento::nnf}, {"emailtomador", &EdocDocumento::email},
            {"xmlcteautorizado", &EdocDocumento::xmldestinatario},
            {"nmdf", &EdocDocumento::nnf}, {"nprotenc", &EdocDocumento::nprotEncerramento},
            {"nlote", &EdocDocumento::lote},
        };
        std::string chave;
        for (char c : campo)
            chave += char(std::tolower(static_cast<unsigned char>(c)));
        auto it = mapa.find(chave);
        return it == mapa.end() ? std::string() : d.*(it->second);
    }

    // A one-page PDF that shows `linha`, as the manager's rendering of a document.
    static std::string pdfDocumento(const std::string& linha)
    {
        std::string seguro;
        for (char c : linha)
            if (c != '(' && c != ')' && c != '\\')
                seguro += c;
        const std::string conteudo = "BT /F1 12 Tf 40 800 Td (" + seguro + ") Tj ET";
        const std::vector<std::string> objetos = {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
            "/Resources << /Font << /F1 5 0 R >> >> >>",
            "<< /Length " + std::to_string(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream",
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
        std::string pdf = "%PDF-1.4\n";
        std::vector<size_t> posicoes;
        for (size_t i = 0; i < objetos.size(); ++i) {
            posicoes.push_back(pdf.size());
            pdf += std::to_string(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
        }
        const size_t xref = pdf.size();
        pdf += "xref\n0 " + std::to_string(objetos.size() + 1) + "\n0000000000 65535 f \n";
        for (size_t p : posicoes) {
            char linhaXref[24];
            std::snprintf(linhaXref, sizeof linhaXref, "%010zu 00000 n \n", p);
            pdf += linhaXref;
        }
        pdf += "trailer\n<< /Size " + std::to_string(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
               + std::to_string(xref) + "\n%%EOF\n";
        return pdf;
    }

    static FakeAnswer texto(std::string corpo, int status = 200)
    {
        FakeAnswer a;
        a.status = status;
        a.body = std::move(corpo);
        a.contentType = "text/plain; charset=utf-8";
        return a;
    }

    // Called by the HTTP fake with its lock held; this one's own lock guards the script.
    FakeAnswer serve(const RecordedRequest& r)
    {
        EdocRequest e;
        e.method = r.method;
        e.path = r.path;
        e.body = r.body;
        e.headers = r.headers;
        e.cookie = r.header("Cookie");
        const auto q = r.target.find('?');
        if (q != std::string::npos)
            e.query = r.target.substr(q + 1);
        e.params = pares(e.query, '&', true);
        if (e.method == "POST") {
            // A whole-form body is one encoded text whose lines are the fields.
            const std::string texto = decodifica(e.body);
            if (e.body.find('&') == std::string::npos && e.body.find('=') == std::string::npos
                && texto.find('=') != std::string::npos) {
                std::string linhas = texto;
                for (char& c : linhas)
                    if (c == '\r')
                        c = '\n';
                e.form = pares(linhas, '\n', false);
            } else {
                e.form = pares(e.body, '&', true);
            }
        }

        std::lock_guard lock(mutex_);
        requisicoes_.push_back(e);
        FakeAnswer a = responde(e);
        if (a.delay.count() == 0)
            a.delay = atraso_;
        return a;
    }

    FakeAnswer responde(const EdocRequest& e)
    {
        const std::string completo = e.path + (e.query.empty() ? "" : "?" + decodifica(e.query));
        const FakeAnswer* melhor = nullptr;
        size_t tamanho = 0;
        for (const auto& [prefixo, a] : roteiro_)
            if (completo.compare(0, prefixo.size(), prefixo) == 0 && prefixo.size() >= tamanho) {
                melhor = &a;
                tamanho = prefixo.size();
            }
        if (melhor)
            return *melhor;
        if (auto it = arquivos_.find(e.path); it != arquivos_.end())
            return it->second;

        const std::string base = "/ManagerAPIWeb/";
        if (e.path.compare(0, base.size(), base) != 0)
            return texto("Not found", 404);
        const std::string resto = e.path.substr(base.size());
        const std::string acao = resto.substr(resto.find('/') + 1);
        auto param = [&e](const std::string& k) {
            auto it = e.params.find(k);
            return it == e.params.end() ? std::string() : it->second;
        };
        if (acao == "status")
            return texto(status);
        if (acao == "conscad") {
            // The taxpayer registry: unless a test scripts an answer, every CNPJ asked is one
            // enabled registration in the state asked.
            return texto("<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrencia"
                         "</xMotivo><UF>" + param("UF") + "</UF><infCad><IE>ISENTO</IE><CNPJ>" + param("CNPJConsCad")
                         + "</CNPJ><UF>" + param("UF") + "</UF><cSit>1</cSit><xNome>CADASTRO ATIVO</xNome>"
                         "</infCad></infCons></retConsCad>");
        }
        if (acao == "modo") {
            if (e.params.count("GETVENCIMENTOCERTIFICADO"))
                return texto(certificado_);
            if (e.params.count("getconfig") || e.params.count("GetConfig"))
                return texto(configuracao);
            if (e.params.count("Modo")) {
                // The demo's manager stays in the mode it was put in, as a real one does, so the
                // status asked before a send reports it.
                if (lembraModo_) {
                    const std::string rotulo = "MODOATUAL=";
                    const auto p = status.find(rotulo);
                    if (p != std::string::npos) {
                        const auto fim = status.find('|', p);
                        const std::string palavra = param("Modo");
                        std::string maiusculo = palavra;
                        for (char& c : maiusculo)
                            c = char(std::toupper(static_cast<unsigned char>(c)));
                        status.replace(p + rotulo.size(), fim - p - rotulo.size(),
                                       maiusculo == "NORMAL" ? "Normal" : maiusculo == "CONTINGENCIA" ? "Contingência" : palavra);
                    }
                }
                return texto("OK" + delimitador + "Modo de emissão alterado para " + param("Modo"));
            }
            return texto("OK");
        }
        if (acao == "consulta") {
            const std::string filtro = param("Filtro");
            const std::string campos = param("Campos");
            std::string linhas;
            // "chave=<key> and situacao=<word>" asks for the key in that situation only.
            std::string filtroChave = filtro, situacaoPedida;
            if (const auto e = filtro.find(" and situacao="); e != std::string::npos) {
                filtroChave = filtro.substr(0, e);
                situacaoPedida = filtro.substr(e + 14);
            }
            for (const auto& [chave, d] : documentos_) {
                const bool porChave = filtroChave == "chave=" + chave && (situacaoPedida.empty() || d.situacao == situacaoPedida);
                const bool porLote = !d.lote.empty() && filtro == "lote=" + d.lote;
                if (porChave || porLote)
                    linhas += linhaConsulta(d, campos) + "\r\n";
            }
            return texto(linhas.empty() ? "Nenhum registro foi encontrado" : linhas);
        }
        if (acao == "xml") {
            auto it = documentos_.find(param("ChaveNota"));
            if (it == documentos_.end())
                return texto("EXCEPTION" + delimitador + "EspdManagerException" + delimitador + "Nota não encontrada");
            std::string xml = it->second.xmldestinatario;
            if (xml.rfind("<![CDATA[", 0) == 0 && xml.size() >= 12 && xml.compare(xml.size() - 3, 3, "]]>") == 0)
                xml = xml.substr(9, xml.size() - 12);
            return texto(xml);
        }
        if (acao == "resolve") {
            // A resolve brings the note its queued answer, as a later consult sees it; a key the
            // fake has never seen is authorised, as a send of it would be.
            auto f = e.form.find("chaveNota");
            if (f != e.form.end()) {
                auto& fila = fila_[f->second];
                if (!fila.empty()) {
                    documentos_[f->second] = fila.front();
                    fila.erase(fila.begin());
                } else if (!documentos_.count(f->second)) {
                    documentos_[f->second] = autorizada(f->second);
                }
            }
            return texto("OK");
        }
        if (acao == "descarta")
            return texto("OK");
        const std::string tipo = resto.substr(0, resto.find('/'));
        if ((tipo == "nfe" || tipo == "cte") && acao == "cancela") {
            // The cancellation event of a note or CT-e the fake knows: registered, and the next
            // consult sees the document cancelled. A key it never saw is refused.
            auto f = e.form.find("ChaveNota");
            auto it = f == e.form.end() ? documentos_.end() : documentos_.find(f->second);
            if (it == documentos_.end())
                return texto(delimitador + "217" + delimitador + "Rejeição: Documento não consta na base de dados da SEFAZ");
            it->second.situacao = "CANCELADA";
            it->second.nprotcanc = "135260000000001";
            it->second.dtCancelamento = "16/12/2026 09:00:00";
            return texto("135260000000001" + delimitador + "135" + delimitador + "Evento registrado e vinculado a "
                         + (tipo == "nfe" ? "NF-e" : "CT-e"));
        }
        if (tipo == "mdfe" && (acao == "cancela" || acao == "encerra" || acao == "inccond")) {
            // Manifest events: the cancel answer is "protocol|135|text"; a close leaves the
            // manifest closed for the next consult; a driver is accepted.
            auto f = e.form.find("ChaveNota");
            const std::string chave = f == e.form.end() ? std::string() : f->second;
            auto it = documentos_.find(chave);
            if (acao == "cancela") {
                if (it != documentos_.end()) {
                    it->second.situacao = "CANCELADA";
                    it->second.nprotcanc = "958000000000001";
                    it->second.dtCancelamento = "16/12/2026 09:00:00";
                }
                return texto("958000000000001" + delimitador + "135" + delimitador
                             + "Evento registrado e vinculado a MDF-e");
            }
            if (acao == "encerra") {
                if (it != documentos_.end()) {
                    it->second.situacao = "ENCERRADA";
                    it->second.cstat = "132";
                    it->second.xmotivo = "Encerramento de MDF-e homologado";
                    it->second.dtEncerramento = "16/12/2026 10:00:00";
                    it->second.nprotEncerramento = "958000000000002";
                }
                return texto("958000000000002" + delimitador + "135" + delimitador + "Evento registrado");
            }
            return texto("958000000000003" + delimitador + "135" + delimitador + "Condutor incluído");
        }
        if (acao == "email")
            return texto("OK,E-mail enviado");
        if (acao == "inutiliza")
            return texto("152260000000321" + delimitador + "102" + delimitador + "Inutilizacao de numero homologado");
        if (acao == "imprime" && (param("url") == "1" || param("Url") == "1")) {
            // A PDF-address request: the manager renders the document and answers where to fetch it.
            const std::string tipo = resto.substr(0, resto.find('/'));
            std::string nome = param("ChaveNota").empty() ? param("NumRPS") : param("ChaveNota");
            if (nome.empty())
                nome = "documento";
            FakeAnswer pdf;
            static const std::map<std::string, std::string> rotulos = {
                {"nfe", "DANFE - NF-e"}, {"nfce", "DANFE NFC-e"}, {"cte", "DACTE - CT-e"}, {"mdfe", "DAMDFE - MDF-e"},
                {"nfse", "NFS-e"}};
            const auto rotulo = rotulos.find(tipo);
            pdf.body = pdfDocumento((rotulo == rotulos.end() ? tipo : rotulo->second) + " " + nome);
            pdf.contentType = "application/pdf";
            const std::string caminho = "/arquivos/" + tipo + "-" + nome + ".pdf";
            arquivos_[caminho] = std::move(pdf);
            return texto(baseUrl() + caminho);
        }
        if (acao == "envia") {
            auto f = e.form.find("arquivo");
            std::string lote;
            if (f != e.form.end()) {
                const std::string& texto = f->second;
                // NF-e batches name their number in "NumLote=", CT-e and MDF-e batches in "idLote=".
                for (const std::string rotulo : {"NumLote=", "idLote="}) {
                    const auto p = texto.find(rotulo);
                    if (p != std::string::npos && lote.empty())
                        lote = texto.substr(p + rotulo.size(), texto.find_first_of("\r\n", p) - p - rotulo.size());
                }
                // Each document of the batch gets its answer under the batch's number: NF-e name
                // their key in "ID_A03=NFe", NFC-e in "ID_A03=NFCE", CT-e in "id_3=CTe" (any case).
                std::string minusculo = texto;
                for (char& c : minusculo)
                    c = char(std::tolower(static_cast<unsigned char>(c)));
                std::vector<size_t> posicoes;
                for (const std::string marca : {"id_a03=nfe", "id_a03=nfce", "id_3=cte", "id_3=mdfe"})
                    for (size_t k = minusculo.find(marca); k != std::string::npos; k = minusculo.find(marca, k + 1))
                        posicoes.push_back(k + marca.size());
                for (size_t inicio : posicoes) {
                    const std::string chave = texto.substr(inicio, 44);
                    auto& fila = fila_[chave];
                    if (!fila.empty()) {
                        documentos_[chave] = fila.front();
                        fila.erase(fila.begin());
                    } else if (!documentos_.count(chave)) {
                        documentos_[chave] = autorizada(chave);
                    }
                    documentos_[chave].lote = lote;
                }
                // A manifest batch answers one line per manifest: the batch, its key, the receipt.
                std::string linhas;
                for (size_t k = minusculo.find("id_3=mdfe"); k != std::string::npos; k = minusculo.find("id_3=mdfe", k + 1))
                    linhas += lote + delimitador + texto.substr(k + 9, 44) + delimitador + "Lote recebido com sucesso\r\n";
                if (!linhas.empty())
                    return this->texto(linhas);
            }
            return texto(lote.empty() ? "OK" : lote);
        }
        return texto("OK");
    }

    mutable std::mutex mutex_;
    std::map<std::string, FakeAnswer> roteiro_;
    std::map<std::string, FakeAnswer> arquivos_;
    std::map<std::string, EdocDocumento> documentos_;
    std::map<std::string, std::vector<EdocDocumento>> fila_;
    std::vector<EdocRequest> requisicoes_;
    std::string certificado_;
    bool lembraModo_ = false;
    std::chrono::milliseconds atraso_{0};
    // Last: it stops serving before the members its answers read go away.
    FakeHttpServer http_;
};

} // namespace trelm::test
