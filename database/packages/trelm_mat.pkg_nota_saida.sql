-- TRELM_MAT.PKG_NOTA_SAIDA.ATUALIZAR_ITEM_NOTA_SERVICO(modo, nota): brings an outgoing invoice in
-- step with its items once they are written: an item without a total gets quantity x unit value
-- (rounded to the cent), and the invoice's products total becomes the sum of its items; its total
-- value is that sum plus its freight and accessory expenses less its discount value. The first
-- argument is accepted for the callers' sake (they always pass 1).
--   imprime_nota_avulsa_papel(nota): 1 when a manual note is printed on paper rather than issued
--     through the e-document issuer (typed as printed by hand, or of a category without fiscal
--     validity or transmitted outside the system); 0 otherwise (and for an unknown note).
--   cancela_nota_saida_avulsa(nota): stamps the cancellation date and user on a manual note and
--     drops its generated tax lines; the caller marks the situation.
create schema if not exists trelm_mat__pkg_nota_saida authorization trelm;
grant usage on schema trelm_mat__pkg_nota_saida to trelm_user;

create or replace procedure trelm_mat__pkg_nota_saida.atualizar_item_nota_servico(
  p_modo numeric, p_sequencial_nota_saida numeric)
language plpgsql as $$
declare
  total numeric;
begin
  update trelm_mat.item_nota_servico i
     set valor_total = round(coalesce(i.quantidade, 0) * coalesce(i.valor_unitario, 0), 2)
   where i.sequencial_nota_saida = p_sequencial_nota_saida and i.valor_total is null;
  select coalesce(sum(i.valor_total), 0) into total
    from trelm_mat.item_nota_servico i where i.sequencial_nota_saida = p_sequencial_nota_saida;
  update trelm_mat.nota_saida n
     set total_produtos = total,
         valor_total = total + coalesce(n.frete, 0) + coalesce(n.despesas_acessorias, 0) - coalesce(n.desconto_valor, 0)
   where n.sequencial_nota_saida = p_sequencial_nota_saida;
end $$;

create or replace function trelm_mat__pkg_nota_saida.imprime_nota_avulsa_papel(p_sequencial_nota_saida numeric)
returns numeric
language sql stable as $$
  select coalesce((select case when coalesce(n.nota_manual, 0) = 1
                                 or coalesce(c.gera_doc_sem_validade_fiscal, 0) = 1
                                 or coalesce(c.nfe_transmitida_fora_sistema, 0) = 1 then 1 else 0 end
                     from trelm_mat.nota_saida n
                     left join trelm_ven.categoria_pedido c on c.sequencial_categoria_pedido = n.sequencial_categoria_pedido
                    where n.sequencial_nota_saida = p_sequencial_nota_saida), 0)::numeric
$$;

create or replace procedure trelm_mat__pkg_nota_saida.cancela_nota_saida_avulsa(p_sequencial_nota_saida numeric)
language plpgsql as $$
begin
  update trelm_mat.nota_saida n
     set data_cancelamento = current_date, usuario_cancelamento = upper(session_user)
   where n.sequencial_nota_saida = p_sequencial_nota_saida;
  delete from trelm_fis.tributacao_saida t
   where t.sequencial_nota_saida = p_sequencial_nota_saida and t.origem = 'A';
end $$;

-- validar_nota_avulsa(nota): checks a manual note before it is closed and writes what differs
-- into trelm_mat.nota_saida_divergencia (the note's earlier rows are replaced): a note without
-- client; a note without lines; a products total other than the sum of the lines; receivables
-- whose sum is not the note's total value. A note without divergence rows may be closed.
create or replace procedure trelm_mat__pkg_nota_saida.validar_nota_avulsa(p_sequencial_nota numeric)
language plpgsql as $$
declare
  n record;
  v_itens numeric;
  v_soma numeric;
  v_titulos numeric;
  v_soma_titulos numeric;
begin
  delete from trelm_mat.nota_saida_divergencia where sequencial_nota_saida = p_sequencial_nota;
  select * into n from trelm_mat.nota_saida where sequencial_nota_saida = p_sequencial_nota;
  if not found then
    return;
  end if;
  if n.codigo_cliente is null then
    insert into trelm_mat.nota_saida_divergencia (id_nota_saida_divergencia, sequencial_nota_saida, descricao, valor_a, valor_b)
    values (nextval('trelm_mat.sq_nota_saida_divergencia'), p_sequencial_nota, 'Nota sem cliente informado.', null, null);
  end if;
  select count(*), coalesce(sum(valor_total), 0) into v_itens, v_soma
    from trelm_mat.item_nota_servico where sequencial_nota_saida = p_sequencial_nota;
  if v_itens = 0 then
    insert into trelm_mat.nota_saida_divergencia (id_nota_saida_divergencia, sequencial_nota_saida, descricao, valor_a, valor_b)
    values (nextval('trelm_mat.sq_nota_saida_divergencia'), p_sequencial_nota, 'Nota sem itens.', '0', null);
  elsif v_soma <> coalesce(n.total_produtos, 0) then
    insert into trelm_mat.nota_saida_divergencia (id_nota_saida_divergencia, sequencial_nota_saida, descricao, valor_a, valor_b)
    values (nextval('trelm_mat.sq_nota_saida_divergencia'), p_sequencial_nota,
            'Valor dos produtos diferente da soma dos itens.', to_char(coalesce(n.total_produtos, 0), 'FM999999999990.00'),
            to_char(v_soma, 'FM999999999990.00'));
  end if;
  select count(*), coalesce(sum(t.valor), 0) into v_titulos, v_soma_titulos
    from trelm_fin.relacionamento_titulo_receber r
    join trelm_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber
   where r.sequencial_nota_saida = p_sequencial_nota;
  if v_titulos > 0 and v_soma_titulos <> coalesce(n.valor_total, 0) then
    insert into trelm_mat.nota_saida_divergencia (id_nota_saida_divergencia, sequencial_nota_saida, descricao, valor_a, valor_b)
    values (nextval('trelm_mat.sq_nota_saida_divergencia'), p_sequencial_nota,
            'Valor dos títulos a receber diferente do valor total da nota.', to_char(coalesce(n.valor_total, 0), 'FM999999999990.00'),
            to_char(v_soma_titulos, 'FM999999999990.00'));
  end if;
end $$;

-- gerar_titulo_nota_saida_avulsa(nota): the receivables of a manual note, as the invoicing of a
-- note makes them (TRELM_VEN.PKG_NOTA_SAIDA.GERA_TITULO) from the note's collection species and
-- payment condition; nothing for a note of no value or already linked.
create or replace procedure trelm_mat__pkg_nota_saida.gerar_titulo_nota_saida_avulsa(p_sequencial_nota_saida numeric)
language plpgsql as $$
declare
  n record;
begin
  select * into n from trelm_mat.nota_saida where sequencial_nota_saida = p_sequencial_nota_saida;
  if not found or coalesce(n.valor_total, 0) <= 0
     or exists (select 1 from trelm_fin.relacionamento_titulo_receber r where r.sequencial_nota_saida = p_sequencial_nota_saida) then
    return;
  end if;
  call trelm_ven__pkg_nota_saida.gera_titulo(p_sequencial_nota_saida, null, n.id_especie_cobranca,
                                             n.sequencial_condicao_pagamento);
end $$;

-- saldo_produto_ns_exp_lote(remessa, material, vinculo): what is still free of a material in a
-- batch remittance: the quantity of the material on the remittance's authorised NF-e less what the
-- export links took from it, the link `vinculo` left out (so that a link being changed does not
-- count against itself; 0 leaves none out).
create or replace function trelm_mat__pkg_nota_saida.saldo_produto_ns_exp_lote(
  p_sequencial_nota_saida numeric, p_codigo_material numeric, p_id_item_nota_exportacao numeric)
returns numeric
language sql stable as $$
  select coalesce((select sum(i.quantidade)
                     from trelm_nfe.nota_fiscal nf
                     join trelm_nfe.item_nota i on i.id_nota_fiscal = nf.id_nota_fiscal
                    where nf.sequencial_nota_saida = p_sequencial_nota_saida and nf.situacao = 'A'
                      and i.codigo_material = p_codigo_material), 0)
       - coalesce((select sum(x.quantidade_exportada)
                     from trelm_mat.item_nota_exportacao x
                    where x.sequencial_nota_saida = p_sequencial_nota_saida and x.codigo_material = p_codigo_material
                      and x.id_item_nota_exportacao <> coalesce(p_id_item_nota_exportacao, 0)), 0)
$$;

grant execute on all functions in schema trelm_mat__pkg_nota_saida to trelm_user;

grant execute on all procedures in schema trelm_mat__pkg_nota_saida to trelm_user;
