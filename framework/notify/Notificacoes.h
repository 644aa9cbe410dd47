#pragma once
// The e-mail queue's building blocks: a message variable (TTag), a recipient entity with its
// variables (TEntidade), an attached file (TAnexo) and one queued e-mail (TNotificacoes); the
// tag replacement, the address check and the size text of a file.
//
// Entities and attachments are shared: a notification built by the window refers to the
// window's attachments and to the caller's entities, one built by a caller holds its own, and
// whoever lets go last frees them.

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace trelm {

class TTag {
public:
    TTag() = default;
    TTag(QVariant variavel, QVariant valor) : variavel(std::move(variavel)), valor(std::move(valor)) {}
    QVariant variavel; // the tag text, as "<EMPRESA_CNPJ>"
    QVariant valor;    // its replacement
};

// An entity's message variables, in the order added; looked up by the tag text without regard
// to case.
using TListaTags = std::vector<std::unique_ptr<TTag>>;

class TEntidade {
public:
    QVariant idEntidade;
    TListaTags ListaTags;

    void adicionarTag(std::unique_ptr<TTag> tag);
    void adicionarTag(const QVariant& variavel, const QVariant& valor);
    // The first tag of that text, or null.
    TTag* tag(const QString& variavel) const;
};

class TAnexo {
public:
    QVariant nomeArquivo;     // file name without folder
    QVariant caminhoArquivo;  // full path
    QVariant tamanhoArquivo;  // size text
    QVariant idEntidade = 0;  // 0: every recipient; else only the entity with that id
};

using TListaAnexos = std::vector<std::shared_ptr<TAnexo>>;
using TListaEntidades = std::vector<std::shared_ptr<TEntidade>>;

class TNotificacoes {
public:
    QVariant chave;
    QVariant tabela;
    QVariant remetente;
    QVariant destinatario; // addresses separated by ";"
    QVariant assunto;
    QVariant mensagem;
    QVariant nome;
    QVariant codigoEmpresa;
    QVariant idProcesso;
    TListaAnexos ListaAnexos;
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

using TListaNotificacoes = std::vector<std::shared_ptr<TNotificacoes>>;

// The text with every tag of the list replaced, without regard to case, in list order (later
// tags see what earlier ones produced).
QString SubstituiVariavelMensagem(const TListaTags& ListaTags, const QString& mensagemOriginal);

// The address check of the queue: length above 7, exactly one "@", a ".", no "." or "@" at
// either end or beside the "@", and none of the characters a mailbox name cannot hold here.
bool EmailValido(const QString& email);

// Size in bytes of the file, -1 when there is none.
qint64 TamanhoArquivoBytes(const QString& caminho);
// "#.## bytes", "#.## Kb", "#.## Mb" or "#.## Gb" with the module's number format.
QString FormataTamanhoArquivo(qint64 bytes);
QString getTamanhoArquivoFormatado(const QString& Caminho);

// Writes one row of TRELM.NOTIFICACAO per notification, each committed at once, and its
// attachments to TRELM.NOTIFICACAO_ANEXO. A failing row is reported and the next one is tried.
// True only when every row was written (false for an empty list).
bool notificar(const TListaNotificacoes& pListaNotificacoes);

} // namespace trelm
