#pragma once

// The invoicing main window's order list and its two totals, in the PostgreSQL form the SQL adapter
// gives them (package routines as schema__package.routine), with positional parameters:
//   $1 company, $2..$7 situations (null = unchecked), $8..$11 date switches (order, slaughter,
//   closing, issue; 1 = on), $12/$13 first and last day, $14 owner, $15 adviser, $16 order number,
//   $17 item species (0 = any).
// The "/*FILTRO*/" and "/*FILTRO2*/" markers are replaced while "Visualizar Todos" is off.

#include <string>

namespace trelm::test::demo {

inline constexpr const char* kWhere = R"SQL(
where c.codigo_empresa = $1
  and c.situacao in ($2, $3, $4, $5, $6, $7)
  and ($8 = 0 or (c.data_compra >= $12::date and c.data_compra < $13::date + 1))
  and ($9 = 0 or (c.data_abate >= $12::date and c.data_abate < $13::date + 1))
  and ($10 = 0 or (c.data_fechamento >= $12::date and c.data_fechamento < $13::date + 1))
  and ($11 = 0 or (c.data_emissao >= $12::date and c.data_emissao < $13::date + 1))
  and (nvl(c.id_entidade_proprietario, 0) = $14 or $14 = 0)
  and (nvl(c.id_entidade_acessor, 0) = $15 or $15 = 0)
  and (c.id_ordem_compra_gado = $16 or $16 = 0)
  and (nvl(it.id_especie_gado, 0) = $17 or $17 = 0)
  and exists (select 1 from trelm_pec.carcaca_pesagem)
  and c.data_liberacao_fat is not null
  /*FILTRO*/
)SQL";

inline constexpr const char* kMainListTemplate = R"SQL(/*3320*/
select distinct
  c.id_ordem_compra_gado as "Número Ordem Compra",
  c.data_compra as "Data",
  c.data_abate as "Data Abate",
  ass.codigo_entidade as "Código Assessor",
  ass.nome as "Assessor Pecuário",
  pro.codigo_entidade as "Código Pecuarista",
  pro.nome as "Pecuarista",
  case pec.previdencia_contribuicao when 'I' then 'Contribuinte Individual'
                                    when 'S' then 'Segurado Especial' else 'Não Informado' end as previdencia,
  c.usuario as "Comprador",
  pr.distancia_terra as "Distância Terra",
  pr.distancia_asfalto as "Distância Asfalto",
  nvl(pr.distancia_terra, 0) + nvl(pr.distancia_asfalto, 0) as "Distância Total",
  (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
     from trelm_pec.item_ordem_compra_gado i
    where i.id_ordem_compra_gado = c.id_ordem_compra_gado) as "Valor Total Compra",
  (select sum(a.valor_bruto + nvl(a.valor_funrural, 0) + nvl(a.valor_fundepec, 0) + nvl(a.valor_fundeinfra, 0))
     from trelm_pec.acerto a
    where a.id_ordem_compra_gado = c.id_ordem_compra_gado
      and a.cancelado = 0
      and exists (select 1 from trelm_pec.acerto_lote al where al.id_acerto = a.id_acerto)
      /*FILTRO2*/) as "Valor Total Acerto",
  c.situacao as "Situação",
  substr(trelm_pec__pkg_ordem_compra_gado.descricao_situacao(c.situacao), 1, 10) as "Descrição Situação",
  c.codigo_empresa as "Empresa",
  pr.id_propriedade_rural,
  pr.descricao as "Propriedade Rural",
  c.id_entidade_acessor,
  c.id_entidade_proprietario,
  c.quantidade_caminhao as "Quantidade Caminhão",
  c.data_embarque as "Data Embarque",
  c.pesar_balanca as "Pesar Balança",
  c.peso_morto as "Peso Morto",
  c.funrural_livre as "Funrural",
  c.observacao as "Observação",
  cid.descricao as "Cidade",
  cid.uf,
  c.aliquota_icms, c.usuario_fechamento, c.data_fechamento, c.reducao_icms, c.valor_icms, c.valor_funrural,
  c.aliquota_funrural, c.data_aprovacao, c.usuario_aprovacao, c.data_emissao, c.porcentagem_comissao,
  c.valor_comissao, c.km_frete, c.valor_total_frete, c.total_pauta, c.cabeca, c.id_linha_producao,
  c.compra_transferencia, c.participa_programa_bonus, c.codigo_indice,
  case c.tipo_frete when 'C' then 'F' when 'P' then 'C' end as tipo_frete,
  nf.quantia_notas,
  case when nf.quantia_notas > 0 then 'C' else 'R' end as situacao_oc,
  (select count(*)
     from trelm_pec.lote_abate l
     join trelm_pec.carcaca_pesagem cp on cp.id_lote_abate = l.id_lote_abate
    where l.id_ordem_compra_gado = c.id_ordem_compra_gado
      and cp.modificado = 1) as quantidade_carcacas,
  (select count(*) from trelm_pec.acerto a
    where a.id_ordem_compra_gado = c.id_ordem_compra_gado) as ordens_compra,
  (select nvl(sum(a.valor_liquido), 0)
     from trelm_pec.lote_abate l
     join trelm_pec.acerto_lote al on al.id_lote_abate = l.id_lote_abate
     join trelm_pec.acerto a on a.id_acerto = al.id_acerto
    where l.id_ordem_compra_gado = c.id_ordem_compra_gado) as vl_liquido,
  (select count(*)
     from trelm_pec.lote_abate l
     join trelm_pec.acerto_lote al on al.id_lote_abate = l.id_lote_abate
    where l.id_ordem_compra_gado = c.id_ordem_compra_gado
      and l.data_liberacao_fat is not null
      and exists (select 1 from trelm_pec.lote_abate_curral lc where lc.id_lote_abate = l.id_lote_abate)) as qtd_lt_abate,
  (select count(*)
     from trelm_pec.acerto a
     join trelm_mat.nota_entrada ne on ne.sequencial_nota_entrada = a.sequencial_nota_entrada
    where a.id_ordem_compra_gado = c.id_ordem_compra_gado
      and ne.uso_interno = 'I') as impressa,
  (select count(*)
     from trelm_pec.acerto a
     join trelm_mat.nota_entrada ne on ne.sequencial_nota_entrada = a.sequencial_nota_entrada
    where a.id_ordem_compra_gado = c.id_ordem_compra_gado
      and ne.situacao = 'C') as cancelada,
  pro.id_entidade as id_pecuarista
from trelm_pec.ordem_compra_gado c
  left join trelm_ven.entidade ass on ass.id_entidade = c.id_entidade_acessor
  left join trelm_ven.entidade pro on pro.id_entidade = c.id_entidade_proprietario
  left join trelm_pec.pecuarista pec on pec.id_entidade = pro.id_entidade
  left join trelm_pec.propriedade_rural pr on pr.id_propriedade_rural = c.id_propriedade_rural
  left join trelm_fin.cep cep on cep.cep = pr.cep
  left join trelm_fin.cidade cid on cid.id_cidade = cep.codigo_cidade
  left join trelm_pec.item_ordem_compra_gado it on it.id_ordem_compra_gado = c.id_ordem_compra_gado
  left join trelm_pec.pesagem_gado pg on pg.id_ordem_compra_gado = c.id_ordem_compra_gado
  join trelm_pec.lote_abate la on la.id_ordem_compra_gado = c.id_ordem_compra_gado
  cross join lateral (select count(*) as quantia_notas from trelm_pec.nota_fiscal_produtor n
                       where n.id_ordem_compra_gado = c.id_ordem_compra_gado) nf
%WHERE%
order by 1
)SQL";

// Totals under the list: the orders with their items, the items' species, the batches and the
// batches' complete price rows.
inline constexpr const char* kTotalsFrom = R"SQL(
from trelm_pec.ordem_compra_gado c
  left join trelm_pec.item_ordem_compra_gado it on it.id_ordem_compra_gado = c.id_ordem_compra_gado
  left join trelm_pec.especie_gado e on e.id_especie_gado = it.id_especie_gado
  join trelm_pec.lote_abate la on la.id_ordem_compra_gado = c.id_ordem_compra_gado
  join trelm_pec.lote_abate_preco lp on lp.id_lote_abate = la.id_lote_abate
                                    and lp.valor_unitario is not null
                                    and lp.id_especie_gado_nota is not null
                                    and lp.desconto is not null
                                    and lp.peso_liquido is not null
)SQL";

inline constexpr const char* kTotalOrdemCompraSelect = R"SQL(/*3320*/
select count(distinct c.id_ordem_compra_gado) as "QUANTIDADE",
       sum(case when e.sexo = 'M' then it.quantidade end) as "TOTAL BOI",
       sum(case when e.sexo = 'F' then it.quantidade end) as "TOTAL VACA",
       round(sum(case when trelm_pec__pkg_param_ordem_compra_gado.unidade_compra(c.codigo_empresa) = '@'
                      then it.peso_medio / 15 else it.peso_medio end * it.valor_arroba * it.quantidade), 2)
         as "TOTAL REAIS"
)SQL";

inline constexpr const char* kTotalGeralSelect = R"SQL(/*3320*/
select sum(o."Valor Total Compra") as valor_total_compra, sum(o."Valor Total Acerto") as valor_total_acerto
  from (select distinct c.id_ordem_compra_gado,
               (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                  from trelm_pec.item_ordem_compra_gado i
                 where i.id_ordem_compra_gado = c.id_ordem_compra_gado) as "Valor Total Compra",
               (select sum(a.valor_bruto + nvl(a.valor_funrural, 0) + nvl(a.valor_fundepec, 0) + nvl(a.valor_fundeinfra, 0))
                  from trelm_pec.acerto a
                 where a.id_ordem_compra_gado = c.id_ordem_compra_gado
                   and a.cancelado = 0
                   and exists (select 1 from trelm_pec.acerto_lote al where al.id_acerto = a.id_acerto)
                   /*FILTRO2*/) as "Valor Total Acerto"
)SQL";

inline std::string replaced(std::string sql, const std::string& marker, const std::string& text)
{
    for (auto pos = sql.find(marker); pos != std::string::npos; pos = sql.find(marker, pos + text.size()))
        sql.replace(pos, marker.size(), text);
    return sql;
}

// The three statements of a search, as they stand before the markers are replaced.
inline std::string mainListSql() { return replaced(kMainListTemplate, "%WHERE%", kWhere); }
inline std::string totalOrdemCompraSql() { return std::string(kTotalOrdemCompraSelect) + kTotalsFrom + kWhere; }
inline std::string totalGeralSql() { return std::string(kTotalGeralSelect) + kTotalsFrom + kWhere + ") o"; }

inline constexpr const char* kFiltro =
    "AND EXISTS(SELECT * FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR WHERE NOTA_FISCAL_PRODUTOR.ID_ORDEM_COMPRA_GADO = "
    "C.ID_ORDEM_COMPRA_GADO)";
inline constexpr const char* kFiltro2 = "and a.situacao_acerto = 'C'";

// The statement as a search runs it: with "Visualizar Todos" off both markers filter.
inline std::string withMarkers(std::string sql, bool visualizarTodos)
{
    if (visualizarTodos)
        return sql;
    return replaced(replaced(std::move(sql), "/*FILTRO*/", kFiltro), "/*FILTRO2*/", kFiltro2);
}

} // namespace trelm::test::demo
