/*
 * Works out, without touching a widget, which controls of the payable editor are enabled,
 * read-only or visible, and in which colour. The answers gather in a map keyed by control name,
 * where a later write to a property replaces the earlier one, so the order of the rules is their
 * precedence. RegrasAoMostrar runs the full sequence over one map, handing it to the smaller rules
 * on the way. RegrasOrigemEscolhida answers for a chosen origin with a fresh map of its own.
 */
#include "payables/RegrasEdicaoTituloPagar.h"

namespace trelm::payables {

namespace {

// The order of the letters is the order of the origin buttons. The fixed positions used further
// down (2, 3, the 0 to 2 cases) depend on it, so a new letter may only go in together with a check
// of those numbers.
const char* const kValoresOrigem = "MTADPCOL";

// M, T and A are also the first three letters of kValoresOrigem, which is why
// RegrasOrigemEscolhida can test positions 0 to 2 for the same group.
bool origemComNota(const QString& origem)
{
    return origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A");
}

// An insertion counts as editing here; rules meant for changes alone compare with
// EstadoRegistro::Edicao instead.
bool emEdicao(EstadoRegistro e) { return e != EstadoRegistro::Consulta; }

// Enabled as the window was designed: everything but the emission date.
bool habilitadoAgora(const MapaControles& m, const QString& nome)
{
    // Tests whether a rule has written the property, not its value: a stored false is returned as
    // false and does not fall through to the design default.
    if (const auto h = m.habilitado(nome))
        return *h;
    return nome != QLatin1String("DBDateEdit1");
}

} // namespace

// Null means that no rule has written to this control yet. The pointer refers into the map, which
// keeps ownership.
const EstadoControle* MapaControles::find(const QString& nome) const
{
    const auto i = mapa_.find(nome);
    return i == mapa_.end() ? nullptr : &i->second;
}

// Empty both when the control is unknown and when only its other properties were set, so a caller
// can tell "not decided" from "disabled". The three readers below follow the same rule.
std::optional<bool> MapaControles::habilitado(const QString& nome) const
{
    const EstadoControle* e = find(nome);
    return e ? e->habilitado : std::nullopt;
}
std::optional<bool> MapaControles::somenteLeitura(const QString& nome) const
{
    const EstadoControle* e = find(nome);
    return e ? e->somenteLeitura : std::nullopt;
}
std::optional<bool> MapaControles::visivel(const QString& nome) const
{
    const EstadoControle* e = find(nome);
    return e ? e->visivel : std::nullopt;
}
std::optional<CorControle> MapaControles::cor(const QString& nome) const
{
    const EstadoControle* e = find(nome);
    return e ? e->cor : std::nullopt;
}

// The first write creates the control's entry; later ones change this property alone, leaving
// visibility, read-only state and colour as they were.
void MapaControles::habilita(std::initializer_list<const char*> nomes, bool sim)
{
    for (const char* n : nomes)
        mapa_[QLatin1String(n)].habilitado = sim;
}
void MapaControles::leitura(std::initializer_list<const char*> nomes, bool sim)
{
    for (const char* n : nomes)
        mapa_[QLatin1String(n)].somenteLeitura = sim;
}
void MapaControles::mostra(std::initializer_list<const char*> nomes, bool sim)
{
    for (const char* n : nomes)
        mapa_[QLatin1String(n)].visivel = sim;
}
void MapaControles::pinta(std::initializer_list<const char*> nomes, CorControle cor)
{
    for (const char* n : nomes)
        mapa_[QLatin1String(n)].cor = cor;
}
// A single button has its own key, such as "RG_Origem.3", apart from the "RG_Origem" entry of the
// whole group. A negative position, which PosicaoOrigem gives for an origin not on offer, is
// dropped, so callers need not test for it.
void MapaControles::habilitaOrigem(int posicao, bool sim)
{
    if (posicao >= 0)
        mapa_[QStringLiteral("RG_Origem.%1").arg(posicao)].habilitado = sim;
}

// Without the academic item "C" is left out and the letters after it move up: O is at 6 and L at 7
// with it, at 5 and 6 without it. M, T, A, D and P keep 0 to 4 either way.
QStringList ValoresOrigem(bool academico)
{
    QStringList v;
    for (const char c : QByteArray(kValoresOrigem))
        if (c != 'C' || academico)
            v << QString(QLatin1Char(c));
    return v;
}

int PosicaoOrigem(const QString& origem, bool academico) { return int(ValoresOrigem(academico).indexOf(origem)); }

// The company field is both disabled and made read-only under replication, and both are undone
// without it, so a call fully replaces what an earlier rule said of the field.
void EmpresaPorReplicacao(bool replicacao, MapaControles& m)
{
    m.habilita({"DBEdit20", "b_Empresa"}, !replicacao);
    m.leitura({"DBEdit20"}, replicacao);
}

// Writes most of the editor's controls outright, so in RegrasAoMostrar it must follow the approval
// step and precede the narrower exceptions, which would otherwise be overwritten.
void AtivaDesativaControle(const EntradaRegrasEdicao& e, ResultadoRegrasEdicao& r)
{
    MapaControles& m = r.controles;
    // An employee's own setting, left in the result by the approval step, wins over the general
    // one. It is used in the deactivated branch only; the active branch opens the distribution
    // buttons regardless.
    const bool alteraDistribuicao = r.alteraDistribuicao.value_or(e.alteraDistribuicao);
    if (e.ativaOuDesativa) {
        EmpresaPorReplicacao(e.replicacao, m);
        m.habilita({"DBEdit13", "B_Local"}, true);
        m.leitura({"RG_Origem"}, false);
        m.mostra({"B_Novo"}, true);
        m.habilita({"Novo1", "b_parcela", "b_adiciona", "b_modifica", "b_exclui", "Adiciona1", "Modifica1", "Exclui1",
                    "DBEdit4", "dbMultaPerc", "dbMoraPerc", "DBEdit12", "DBEdit8", "DBEdit9", "DBEdit16", "DBEdit10",
                    "DBEdit11", "DBEdit14", "b_indice", "b_Banco", "b_add_ocorrencia", "b_del_ocorrencia", "DBEdit1",
                    "b_Matricula", "dbEdtTaxaBoleto", "DBGridAnexos"},
                   true);
        m.leitura({"edmObservacao", "edmObservacaoPagEletronico"}, false);
        return;
    }
    m.habilita({"DBEdit13", "B_Local"}, false);
    m.leitura({"RG_Origem"}, true);
    m.habilita({"b_parcela"}, true);
    m.habilita({"b_adiciona", "b_modifica", "b_exclui"}, alteraDistribuicao);
    m.habilita({"Novo1", "Adiciona1", "Modifica1", "Exclui1", "B_Novo"}, false);
    m.habilita({"DBEdit4", "dbMultaPerc", "dbMoraPerc", "DBEdit12", "DBEdit8", "DBEdit9", "DBEdit16", "DBEdit10", "DBEdit11",
                "DBEdit14", "b_indice", "b_Banco", "dbEdtTaxaBoleto"},
               false);
    EmpresaPorReplicacao(e.replicacao, m);
    // One list serves both branches, so whatever the permission opens is also what its absence
    // closes. The emission date is outside it: it is closed below but not opened by the
    // permission.
    const auto campos = {"DBEdit15", "DBEdit2", "B_Especie", "b_Fornecedor", "DBDateEdit2", "DBDateEdit3", "DBEdit7",
                         "AdrockDBCalcEdit4", "DBComboBox1", "DBDateEdit4", "DBEdit1", "b_Matricula"};
    if (e.alteraTituloAprovado) {
        m.habilita(campos, true);
        m.pinta({"DBComboBox1"}, CorControle::Janela);
        m.leitura({"edmObservacao"}, false);
        m.leitura({"edmObservacaoPagEletronico"}, true);
    } else {
        m.habilita(campos, false);
        m.habilita({"DBDateEdit1"}, false);
        m.pinta({"DBComboBox1"}, CorControle::Menu);
        m.leitura({"edmObservacao", "edmObservacaoPagEletronico"}, true);
    }
}

// Applies to origins D and P with the list on screen. Position 3 is D with or without the academic
// item, so it is the one button opened while the others up to 6 are closed.
void DesabilitaOrigemAvulso(bool listaNaTela, const QString& origemLista, bool academico, MapaControles& m)
{
    (void)academico; // position 7 exists only with the academic item and keeps its state
    if (!listaNaTela || (origemLista != QLatin1String("D") && origemLista != QLatin1String("P")))
        return;
    for (int p : {0, 1, 2, 4, 5, 6})
        m.habilitaOrigem(p, false);
    m.habilitaOrigem(3, true);
}

// Acts only on a change of a payable of origin P whose situation is N or V. It has to run after
// the list and lock rules of RegrasAoMostrar, because it reopens fields they have closed, such as
// DBEdit7 and the due dates.
void HabilitaOrigemPrevisao(EstadoRegistro estado, const QString& origemGrupo, const QString& situacao, bool academico,
                            MapaControles& m)
{
    (void)academico;
    if (estado != EstadoRegistro::Edicao || origemGrupo != QLatin1String("P")
        || (situacao != QLatin1String("N") && situacao != QLatin1String("V")))
        return;
    m.habilita({"DBDateEdit2", "DBDateEdit3", "DBEdit7", "DBEdit1", "DBEdit15"}, true);
    m.pinta({"DBDateEdit2", "DBDateEdit3", "DBEdit7", "DBEdit1", "DBEdit15"}, CorControle::Janela);
    m.habilita({"B_Especie", "edmObservacao", "edmObservacaoPagEletronico", "b_adiciona", "b_modifica", "b_exclui",
                "RG_Origem"},
               true);
    for (int p : {0, 1, 2, 4, 5, 6})
        m.habilitaOrigem(p, false);
    // P itself, at position 4, is closed above, so D is the origin left open for the change.
    m.habilitaOrigem(3, true);
}

// The numbered steps are not independent: each may override the ones before it, and some read the
// state reached so far. Moving a step changes the outcome even when its own condition stays the
// same.
ResultadoRegrasEdicao RegrasAoMostrar(const EntradaRegrasEdicao& e)
{
    ResultadoRegrasEdicao r;
    MapaControles& m = r.controles;
    const bool insercao = e.estado == EstadoRegistro::Insercao;
    const bool edicao = e.estado == EstadoRegistro::Edicao;
    const QString& o = e.origem;

    // 1-2. By state, approval and origin.
    if (insercao) {
        m.habilita({"RG_Origem", "DBEdit20", "b_Empresa", "DBEdit15", "B_Especie", "DBEdit1", "DBDateEdit2", "DBDateEdit3",
                    "DBEdit4", "b_indice", "DBEdit7", "DBEdit2", "b_Fornecedor"},
                   true);
        m.mostra({"Label32", "TabSheet6"}, origemComNota(o));
    } else if (e.aprovacaoPagamento) {
        if (e.situacaoAprovacao == QLatin1String("A") || e.situacaoAprovacao == QLatin1String("V")) {
            if (o != QLatin1String("P")) {
                m.habilita({"DBEdit13", "B_Local", "RG_Origem", "DBEdit15", "B_Especie", "DBDateEdit1", "DBDateEdit2",
                            "DBDateEdit3", "DBEdit4", "b_indice", "DBEdit7", "DBEdit2", "b_Fornecedor",
                            "AdrockDBCalcEdit4", "DBComboBox1", "DBDateEdit4"},
                           false);
                m.pinta({"DBComboBox1"}, CorControle::Menu);
                m.habilita({"DBEdit1"}, true);
                m.mostra({"TabSheet6"}, true);
                m.leitura({"edmObservacao", "edmObservacaoPagEletronico"}, false);
            } else {
                m.habilita({"RG_Origem", "DBEdit15", "B_Especie", "DBEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit4",
                            "b_indice", "DBEdit7"},
                           true);
                m.mostra({"TabSheet6"}, false);
            }
            EmpresaPorReplicacao(e.replicacao, m);
            if (e.alteraDistribuicaoFuncionario) {
                // AtivaDesativaControle writes these buttons again in step 4, so the value is also
                // stored in the result; without that a false here could be lost to the general
                // setting.
                m.habilita({"b_adiciona", "b_modifica", "b_exclui"}, *e.alteraDistribuicaoFuncionario);
                r.alteraDistribuicao = *e.alteraDistribuicaoFuncionario;
            }
        } else {
            m.habilita({"RG_Origem", "DBEdit15", "B_Especie", "DBEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit4", "b_indice",
                        "DBEdit7", "DBEdit2", "b_Fornecedor", "AdrockDBCalcEdit4", "DBComboBox1", "DBDateEdit4"},
                       true);
            m.pinta({"DBComboBox1"}, CorControle::Janela);
            m.mostra({"Label32", "TabSheet6"}, origemComNota(o));
            EmpresaPorReplicacao(e.replicacao, m);
        }
    }
    // 3. A payable integrated from the outside system may change its origin.
    if (e.integrado)
        m.habilita({"RG_Origem"}, true);
    // 4.
    AtivaDesativaControle(e, r);
    // 5-6. The collection place under the "METODO_C" profile.
    if (e.metodoC && e.recnoDataflex) {
        m.habilita({"DBEdit13", "B_Local", "DBEdit2", "b_Fornecedor"}, true);
        m.pinta({"DBEdit2"}, CorControle::Janela);
    }
    // For a change without recnoDataflex the place opens from two days before the original due
    // date: 2 gives enabled, 1 gives disabled. The test after it can still open the place, never
    // close it.
    if (e.metodoC && emEdicao(e.estado)) {
        if (e.recnoDataflex)
            m.habilita({"DBEdit13", "B_Local"}, true);
        else if (edicao)
            m.habilita({"DBEdit13", "B_Local"}, e.diasAteVencimentoOriginal > 1);
        if (edicao && (e.listaTitulo || e.situacaoGravada == QLatin1String("N")))
            m.habilita({"DBEdit13", "B_Local"}, true);
    }
    // 7. A payable for a return of goods starts no other payable.
    if (e.devolucao)
        m.habilita({"B_Novo", "Novo1"}, false);
    // 8. Payments recorded fix the currency.
    if (habilitadoAgora(m, QStringLiteral("DBEdit4"))) {
        // Reached only when the currency is still enabled at this point, so a payable without
        // payments does not reopen a field that an earlier step locked.
        m.habilita({"DBEdit4", "b_indice"}, !e.historicoComPagamentos);
        m.pinta({"DBEdit4"}, e.historicoComPagamentos ? CorControle::Botao : CorControle::Janela);
    }
    // 9.
    if (insercao) {
        // Undoes the replication lock that step 4 may have put on the company, since a new payable
        // still needs one.
        m.habilita({"DBEdit20", "b_Empresa"}, true);
        m.leitura({"DBEdit20"}, false);
    }
    // 10. The default collection place of an invoice payable.
    if (o == QLatin1String("M")) {
        // Replaces whatever the collection place rules of steps 4 to 6 decided: with the default
        // place set, an M payable has it closed even if the due date test opened it.
        m.habilita({"DBEdit13", "B_Local"}, !e.localCobrancaPadrao);
        m.pinta({"DBEdit13"}, e.localCobrancaPadrao ? CorControle::Menu : CorControle::Janela);
    }
    // 11. The apportionment table row exists with the unified chart only.
    m.mostra({"Panel12"}, e.planoContasUnificado);
    r.tituloColunaCusto = e.planoContasUnificado ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho");
    // 12. Origin buttons: a conversion keeps its origin; nothing becomes a conversion or payroll.
    if (o == QLatin1String("O"))
        m.habilita({"RG_Origem"}, false);
    else
        m.habilitaOrigem(PosicaoOrigem(QStringLiteral("O"), e.academico), false);
    // L is button 7 with the academic item and 6 without it, hence the lookup in place of a fixed
    // number.
    if (emEdicao(e.estado))
        m.habilitaOrigem(PosicaoOrigem(QStringLiteral("L"), e.academico), false);
    // 13. Payroll payables are written by the payroll.
    if (o == QLatin1String("L")) {
        m.habilita({"DBEdit1", "DBEdit2", "DBEdit13", "DBEdit15", "DBEdit18", "DBEdit20", "DBEdit4", "DBEdit7", "dbMultaPerc",
                    "dbMoraPerc", "DBEdit12", "DBEdit8", "DBEdit9", "DBEdit14", "DBEdit11", "DBEdit16", "DBEdit10",
                    "dbEdtTaxaBoleto", "dbdtDocumento", "B_Local", "b_Empresa", "B_Especie", "b_Fornecedor", "B_Contrato",
                    "b_Matricula", "b_indice", "b_Banco", "DBDateEdit1", "DBDateEdit2", "DBDateEdit3", "DBDateEdit4",
                    "edmObservacao", "DBComboBox1", "AdrockDBCalcEdit4", "RG_Origem"},
                   false);
        // Step 4 may have made this note read-only; it stays writable while the rest of the
        // payroll payable is locked.
        m.leitura({"edmObservacaoPagEletronico"}, false);
    }
    // 14. The exchange closing exists for foreign currencies only.
    m.mostra({"pnlFechamentoCambio"}, e.moedaEstrangeira);
    // 15. No window of this module opens the editor for a supplier advance.
    m.habilitaOrigem(2, e.adiantamentoFornecedorDetalhe);
    // 16. An advance keeps its supplier and origin and has no installments.
    if (o == QLatin1String("A"))
        m.habilita({"RG_Origem", "DBEdit2", "b_Fornecedor", "b_parcela"}, false);
    // 17.
    DesabilitaOrigemAvulso(e.listaNaTela, o, e.academico, m);
    // 18. A change started from the list on screen keeps the payable's identity.
    if (edicao && e.listaNaTela)
        m.habilita({"DBEdit20", "b_Empresa", "DBEdit15", "B_Especie", "DBEdit1", "DBEdit2", "b_Fornecedor", "DBDateEdit2",
                    "DBDateEdit3", "DBEdit4", "b_indice", "DBEdit7", "DBEdit11", "RG_Origem", "AdrockDBCalcEdit4",
                    "DBDateEdit4"},
                   false);
    // 19. A closed invoice or a tax payable: everything locked but the "Modifica" buttons.
    if (e.notaEntradaFechada || e.tributacao) {
        // Text fields become read-only rather than disabled; the other controls are disabled. The
        // named buttons are set after the loop so that their state holds even if they are in the
        // list.
        for (const ControleBloqueavel& c : e.bloqueaveis) {
            if (c.campoTexto)
                m[c.nome].somenteLeitura = true;
            else
                m[c.nome].habilitado = false;
        }
        m.habilita({"b_modifica", "SpeedButton2"}, true);
        m.habilita({"b_adiciona", "b_parcela", "SpeedButton3", "b_exclui"}, false);
        if (e.notaEntradaFechada) {
            m.habilita({"AdrockDBCalcEdit4", "DBComboBox1"}, false);
        } else {
            // Tax payable with an open invoice: SpeedButton3, closed just above, is opened again.
            // When both flags are set the closed invoice branch applies.
            m.habilita({"edmObservacao", "edmObservacaoPagEletronico", "SpeedButton3", "TabSheet5", "b_add_ocorrencia",
                        "b_del_ocorrencia"},
                       true);
        }
    }
    // 20.
    HabilitaOrigemPrevisao(e.estado, o, e.situacaoAprovacao, e.academico, m);

    // The tool bar of a contract payable has no "&Novo".
    if (o == QLatin1String("T")) {
        r.barraSemNovo = true;
        m.habilita({"B_Novo", "Novo1"}, false);
        m.mostra({"B_Novo", "Novo1"}, false);
    }
    // An invoice payable keeps the invoice's company and supplier.
    if (o == QLatin1String("M"))
        m.habilita({"DBEdit20", "b_Empresa", "DBEdit2", "b_Fornecedor"}, false);
    // Colours set by earlier steps may no longer match, so these fields are repainted from their
    // final state. For example, DBEdit2 painted as Janela in step 5 turns to Botao if the M rule
    // just above disabled it. Any new rule that enables or disables one of them belongs before
    // this loop.
    for (const char* n : {"DBEdit20", "DBEdit15", "DBEdit1", "DBDateEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit7", "DBEdit2",
                          "DBEdit4"})
        m[QLatin1String(n)].cor = habilitadoAgora(m, QLatin1String(n)) ? CorControle::Janela : CorControle::Botao;
    // The emission date as the list's emission-date window says.
    m.habilita({"DBDateEdit1"}, e.habilitarDataEmissao);
    // Comes after the loop because the list's setting has the last word on this field, whatever
    // state and colour the steps above gave it.
    m.pinta({"DBDateEdit1"}, e.habilitarDataEmissao ? CorControle::Janela : CorControle::Botao);
    return r;
}

// Returns only the controls that depend on the choice; those absent from the map were not decided
// here.
MapaControles RegrasOrigemEscolhida(const EntradaOrigemEscolhida& e)
{
    MapaControles m;
    const QString& o = e.origem;
    m.mostra({"Label32", "TabSheet6"}, origemComNota(o));
    m.mostra({"Label40", "DBEdit18", "B_Contrato"}, o == QLatin1String("T") && !e.contratoCambio);
    m.mostra({"dbdtDocumento", "lblDocumento", "b_Matricula"}, o == QLatin1String("C"));
    bool empresa = true;
    // The index overrides the TabSheet6 visibility written from the origin letter above, while
    // Label32 keeps it. Indexes 0 to 2 also close the company field.
    switch (e.indice) {
    case 0:
    case 1:
    case 2:
        m.mostra({"TabSheet6"}, true);
        empresa = false;
        break;
    default:
        m.mostra({"TabSheet6"}, false);
        break;
    }
    m.habilita({"DBEdit20"}, empresa);
    // On a change, replication alone decides the company: index 0 without replication closes
    // DBEdit20 first and this call opens it again.
    if (e.estado == EstadoRegistro::Edicao)
        EmpresaPorReplicacao(e.replicacao, m);
    // The value can be read directly because DBEdit20 was written above on every path; it must be
    // read after the replication rule to get the right colour.
    m.pinta({"DBEdit20"}, *m.habilitado(QStringLiteral("DBEdit20")) ? CorControle::Janela : CorControle::Botao);
    m.pinta({"DBEdit2"}, e.fornecedorHabilitado ? CorControle::Janela : CorControle::Botao);
    return m;
}

} // namespace trelm::payables
