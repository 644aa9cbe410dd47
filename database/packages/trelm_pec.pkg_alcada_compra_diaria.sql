-- TRELM_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC(empresa, ordem): recomputes the
-- company's days that the order's installments fall on. A day's purchases are the installments of
-- the company's orders past "PE" and not cancelled that fall due on it; its available cash is the
-- planned cash less what was bought and invoiced for the day. Only days the table already holds
-- are recomputed: the rows themselves are planned elsewhere.
create schema if not exists trelm_pec__pkg_alcada_compra_diaria authorization trelm;
grant usage on schema trelm_pec__pkg_alcada_compra_diaria to trelm_user;

create or replace procedure trelm_pec__pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(
  p_codigo_empresa numeric, p_id_ordem_compra_gado numeric)
language plpgsql as $$
begin
  update trelm_pec.alcada_compra_diaria a
     set valor_comprado = coalesce((
           select sum(coalesce(f.valor_parcela, 0))
             from trelm_pec.forma_pagamento_ordem_compra f
             join trelm_pec.ordem_compra_gado o on o.id_ordem_compra_gado = f.id_ordem_compra_gado
            where o.codigo_empresa = a.codigo_empresa
              and trunc(f.data) = trunc(a.data)
              and coalesce(o.situacao, 'PE') not in ('PE', 'CA')), 0)
   where a.codigo_empresa = p_codigo_empresa
     and trunc(a.data) in (select trunc(f.data) from trelm_pec.forma_pagamento_ordem_compra f
                            where f.id_ordem_compra_gado = p_id_ordem_compra_gado);

  update trelm_pec.alcada_compra_diaria a
     set caixa_disponivel = coalesce(a.caixa_previsto, 0) - coalesce(a.valor_comprado, 0) - coalesce(a.valor_faturado, 0)
   where a.codigo_empresa = p_codigo_empresa
     and trunc(a.data) in (select trunc(f.data) from trelm_pec.forma_pagamento_ordem_compra f
                            where f.id_ordem_compra_gado = p_id_ordem_compra_gado);
end;
$$;

grant execute on all procedures in schema trelm_pec__pkg_alcada_compra_diaria to trelm_user;
