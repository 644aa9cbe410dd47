-- TRELM_VEN.PKG_TABELA_PRECO (the routines the order of returned goods calls).
--   ppl_tabela_preco(tabela, produto, empresa, cliente, condicao, data, linha, regiao, agente,
--     especie, secao, peso): one row with the product's prices in the table: PRECO_MINIMO (the
--     item's minimum, its price when none; 0 when the table does not price the product); for a
--     table that follows a base table, TABELA_PRECO_BASE (the base's key; 0 without a base),
--     NUMERO_TABELA_BASE, SEQUENCIAL_PRODUTO_BASE (null when the base does not price the product)
--     and PRECO_BASE (the base's price); PRECO_LIBERADO and PRECO_PROMOCAO of the item (0 when
--     none); PESO_MINIMO_NEGOCIADO of the item. The other arguments are accepted for the callers'
--     sake: this stand-in has no price rules by customer, condition, region or weight.
--   valor_unitario_tabela(tabela, produto, linha, condicao, cliente, regiao): the product's price
--     in the table; 0 when the table does not price it.
create schema if not exists trelm_ven__pkg_tabela_preco authorization trelm;
grant usage on schema trelm_ven__pkg_tabela_preco to trelm_user;

create or replace function trelm_ven__pkg_tabela_preco.ppl_tabela_preco(
  p_seq_tabela_preco numeric, p_seq_produto numeric, p_codigo_empresa numeric, p_codigo_cliente numeric,
  p_seq_condicao_pagamento numeric, p_data timestamp, p_sequencial_linha numeric,
  p_sequencial_regiao_venda numeric, p_codigo_representante numeric, p_seq_especie_cobranca numeric,
  p_id_secao_comercial numeric, p_peso numeric)
returns table (preco_minimo numeric, tabela_preco_base numeric, sequencial_produto_base numeric,
               numero_tabela_base numeric, preco_base numeric, preco_liberado numeric,
               preco_promocao numeric, peso_minimo_negociado numeric)
language sql stable as $$
  select coalesce(ip.preco_minimo, ip.preco, 0),
         coalesce(t.sequencial_tabela_base, 0),
         ib.sequencial_produto,
         b.numero_tabela,
         coalesce(ib.preco, 0),
         coalesce(ip.preco_liberado, 0),
         coalesce(ip.preco_promocao, 0),
         ip.peso_minimo_negociado
    from (select 1) um
    left join trelm_ven.tabela_preco t on t.sequencial_tabela_preco = p_seq_tabela_preco
    left join trelm_ven.item_preco ip on ip.sequencial_tabela_preco = p_seq_tabela_preco
                                     and ip.sequencial_produto = p_seq_produto
    left join trelm_ven.tabela_preco b on b.sequencial_tabela_preco = t.sequencial_tabela_base
    left join trelm_ven.item_preco ib on ib.sequencial_tabela_preco = t.sequencial_tabela_base
                                     and ib.sequencial_produto = p_seq_produto
$$;

create or replace function trelm_ven__pkg_tabela_preco.valor_unitario_tabela(
  p_seq_tabela_preco numeric, p_seq_produto numeric, p_sequencial_linha numeric,
  p_seq_condicao_pagamento numeric, p_codigo_cliente numeric, p_sequencial_regiao_venda numeric)
returns numeric
language sql stable as $$
  select coalesce((select ip.preco from trelm_ven.item_preco ip
                    where ip.sequencial_tabela_preco = p_seq_tabela_preco
                      and ip.sequencial_produto = p_seq_produto), 0)
$$;

grant execute on all functions in schema trelm_ven__pkg_tabela_preco to trelm_user;
