-- TRELM_FIN.DESCRICAO_TITULO(titulo): one line that names a payable: its species, number,
-- supplier and due date ("TIT 1234/01 - FRIGORIFICO X - VENC. 10/01/2027"); callers keep its
-- first 40 characters. Null for an unknown payable.
create or replace function trelm_fin.descricao_titulo(p_sequencial_titulo_pagar numeric) returns varchar
language sql stable as $$
  select concat_ws(' - ',
           nullif(trim(concat_ws(' ', coalesce(t.codigo_especie, e.codigo_especie), t.numero_titulo)), ''),
           f.razao_social,
           'VENC. ' || pg_catalog.to_char(t.data_vencimento::timestamp, 'DD/MM/YYYY'))::varchar
    from trelm_fin.titulo_pagar t
    left join trelm_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo
    left join trelm_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor
   where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;

grant execute on function trelm_fin.descricao_titulo(numeric) to trelm_user;
