-- TRELM_MAT.PKG_NOTA_ENTRADA_CUSTO: the cost lines of a payable from its incoming invoice.
create schema if not exists trelm_mat__pkg_nota_entrada_custo authorization trelm;
grant usage on schema trelm_mat__pkg_nota_entrada_custo to trelm_user;

-- Replaces the payable's cost lines by one line of its value on the invoice's commitment and
-- cost object (the invoice's apportionment). The due date is not used by this stand-in.
create or replace procedure trelm_mat__pkg_nota_entrada_custo.gera_custo_titulo_pagar(
  p_sequencial_nota_entrada numeric, p_sequencial_titulo_pagar numeric, p_data_vencimento date)
language plpgsql as $$
begin
  delete from trelm_fin.custo_titulo_pagar where sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  insert into trelm_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                            codigo_objeto_custo, valor)
  select nextval('trelm_fin.sq_custo_titulo_pagar'), t.sequencial_titulo_pagar, n.codigo_empenho, n.codigo_objeto_custo, t.valor
    from trelm_fin.titulo_pagar t
    join trelm_mat.nota_entrada n on n.sequencial_nota_entrada = p_sequencial_nota_entrada
   where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar and n.codigo_empenho is not null;
end $$;

grant execute on all procedures in schema trelm_mat__pkg_nota_entrada_custo to trelm_user;
