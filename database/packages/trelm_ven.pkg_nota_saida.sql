-- TRELM_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(romaneio, pedido): undoes the invoicing of one
-- order of a loading in the caller's transaction. The call is recorded in
-- TRELM_VEN.DESFAZER_FATURAMENTO_CHAMADA; a row of TRELM_VEN.DESFAZER_FATURAMENTO_FALHA naming the
-- order makes it fail with that row's message (the record goes with the failure). Otherwise the
-- order's notes on the loading that were not printed go (with their item lines, loading lines
-- and related receivables), its lots are no longer distributed, the notes that stay are back in
-- typing ('D') and unlinked from the order they were invoiced from, and the order is back to
-- approved ('A').
create schema if not exists trelm_ven__pkg_nota_saida authorization trelm;
grant usage on schema trelm_ven__pkg_nota_saida to trelm_user;

create or replace procedure trelm_ven__pkg_nota_saida.desfazer_faturamento(p_seq_romaneio numeric, p_sequencial_pedido numeric)
language plpgsql as $$
declare
  falha text;
begin
  insert into trelm_ven.desfazer_faturamento_chamada (id_chamada, sequencial_romaneio, sequencial_pedido, usuario, data)
  values (nextval('trelm_ven.sq_desfazer_faturamento_chamada'), p_seq_romaneio, p_sequencial_pedido,
          ora_user(), ora_sysdate());
  select f.mensagem into falha
    from trelm_ven.desfazer_faturamento_falha f
   where f.sequencial_pedido = p_sequencial_pedido
   limit 1;
  if found then
    raise exception 'ORA-20001: %', coalesce(falha, 'Faturamento não pode ser desfeito.');
  end if;
  update trelm_ven.item_pedido_lote l set distribuido = 0, id_item_saida_produto = null
   where l.id_item_saida_produto in (select i.id_item_saida_produto from trelm_ven.item_saida_produto i
                                       join trelm_mat.nota_saida n on n.sequencial_nota_saida = i.sequencial_nota_saida
                                      where n.sequencial_romaneio = p_seq_romaneio and n.sequencial_pedido = p_sequencial_pedido
                                        and coalesce(n.situacao, 'G') not in ('I', 'C', 'R'));
  delete from trelm_fin.titulo_receber t
   where t.sequencial_titulo_receber in (select r.sequencial_titulo_receber from trelm_fin.relacionamento_titulo_receber r
                                           join trelm_mat.nota_saida n on n.sequencial_nota_saida = r.sequencial_nota_saida
                                          where n.sequencial_romaneio = p_seq_romaneio and n.sequencial_pedido = p_sequencial_pedido
                                            and coalesce(n.situacao, 'G') not in ('I', 'C', 'R'));
  delete from trelm_ven.item_saida_produto i
   where i.sequencial_nota_saida in (select n.sequencial_nota_saida from trelm_mat.nota_saida n
                                      where n.sequencial_romaneio = p_seq_romaneio and n.sequencial_pedido = p_sequencial_pedido
                                        and coalesce(n.situacao, 'G') not in ('I', 'C', 'R'));
  delete from trelm_ven.item_romaneio r
   where r.sequencial_nota_saida in (select n.sequencial_nota_saida from trelm_mat.nota_saida n
                                      where n.sequencial_romaneio = p_seq_romaneio and n.sequencial_pedido = p_sequencial_pedido
                                        and coalesce(n.situacao, 'G') not in ('I', 'C', 'R'));
  delete from trelm_mat.nota_saida n
   where n.sequencial_romaneio = p_seq_romaneio and n.sequencial_pedido = p_sequencial_pedido
     and coalesce(n.situacao, 'G') not in ('I', 'C', 'R');
  update trelm_nfe.nota_fiscal n
     set situacao = 'D'
   where n.id_nota_fiscal in (select s.id_nota_fiscal from trelm_mat.nota_saida s
                               where s.sequencial_romaneio = p_seq_romaneio
                                 and coalesce(s.sq_pedido_remessa_conta_ordem, s.sequencial_pedido) = p_sequencial_pedido);
  update trelm_mat.nota_saida s
     set sequencial_pedido_faturado = null
   where s.sequencial_romaneio = p_seq_romaneio
     and coalesce(s.sq_pedido_remessa_conta_ordem, s.sequencial_pedido) = p_sequencial_pedido;
  update trelm_ven.pedido p set situacao = 'A' where p.sequencial_pedido = p_sequencial_pedido;
end $$;

-- TRIBUTACAO(nota): the tax lines of a note from its items: one ICMS line (tax type 1, taxed)
-- per operation nature and rate over the items' values reduced by their reduction rate, and one
-- IPI line (tax type 2) per rate of the products' fiscal classification. The note's earlier lines
-- go first. Runs in the caller's transaction.
create or replace procedure trelm_ven__pkg_nota_saida.tributacao(p_nota numeric)
language plpgsql as $$
begin
  delete from trelm_fis.tributacao_saida where sequencial_nota_saida = p_nota;
  insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_tipo_imposto,
         codigo_tipo_tributacao, codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, origem)
  select nextval('trelm_fis.sq_tributacao_saida'), p_nota, 1, 1, x.natureza, x.base, x.aliquota, round(x.base * x.aliquota / 100, 2), 'S'
    from (select i.codigo_natureza_operacao natureza, coalesce(i.aliquota_icms, 0) aliquota,
                 round(sum(i.valor * (1 - coalesce(i.aliquota_reducao, 0) / 100)), 2) base
            from (select it.*, coalesce(it.quantidade, 0) * coalesce(it.valor_unitario, 0) * (1 - coalesce(it.desconto, 0) / 100) valor
                    from trelm_ven.item_saida_produto it where it.sequencial_nota_saida = p_nota) i
           group by i.codigo_natureza_operacao, coalesce(i.aliquota_icms, 0)) x;
  insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_tipo_imposto,
         codigo_tipo_tributacao, codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, origem)
  select nextval('trelm_fis.sq_tributacao_saida'), p_nota, 2, 1, null, x.base, x.aliquota, round(x.base * x.aliquota / 100, 2), 'S'
    from (select cf.aliquota_ipi aliquota,
                 round(sum(coalesce(it.quantidade, 0) * coalesce(it.valor_unitario, 0) * (1 - coalesce(it.desconto, 0) / 100)), 2) base
            from trelm_ven.item_saida_produto it
            join trelm_ven.produto p on p.sequencial_produto = it.sequencial_produto
            join trelm_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = p.id_classificacao_fiscal
           where it.sequencial_nota_saida = p_nota and coalesce(p.tributa_ipi, 0) = 1 and coalesce(cf.aliquota_ipi, 0) > 0
           group by cf.aliquota_ipi) x;
end $$;

-- CALCULA_PESO_B(nota): the note's weights from its items: net = the items' weights, gross = each
-- item's quantity times its product's gross weight (the item's weight when the product has none).
create or replace procedure trelm_ven__pkg_nota_saida.calcula_peso_b(p_nota numeric)
language plpgsql as $$
begin
  update trelm_mat.nota_saida n
     set peso_liquido = coalesce((select sum(coalesce(i.peso, 0)) from trelm_ven.item_saida_produto i
                                   where i.sequencial_nota_saida = p_nota), 0),
         peso_bruto = coalesce((select sum(case when coalesce(p.peso_bruto, 0) > 0 then coalesce(i.quantidade, 0) * p.peso_bruto
                                               else coalesce(i.peso, 0) end)
                                  from trelm_ven.item_saida_produto i
                                  left join trelm_ven.produto p on p.sequencial_produto = i.sequencial_produto
                                 where i.sequencial_nota_saida = p_nota), 0)
   where n.sequencial_nota_saida = p_nota;
end $$;

-- GERA_TITULO(nota, representante, especie_cobranca, condicao): the receivables of a note, one per
-- day of the condition's DIAS ("30/60/90"; a condition without days, or none: one due on the
-- note's date), the note's total split in cents with the remainder on the last; each linked to
-- the note and its order. Title species and account are the collection species' (the species
-- "DUP" when it names none), and so is the bank, at the company's account of that bank whose slips
-- of the species are approved (else its first active one); the fine and the daily interest from
-- the species' percents (MULTA, PERCENTUAL_MORA_DIARIA), stored on each title's value as the
-- receivable windows store them (TRELM_FIN.PKG_TITULO_RECEBER); company, local company and currency
-- the note's; approved, open, origin "F". A note that already has receivables, and a condition that does not exist, are
-- refused. Runs in the caller's transaction.
create or replace procedure trelm_ven__pkg_nota_saida.gera_titulo(p_nota numeric, p_representante numeric,
                                                                 p_especie_cobranca numeric, p_condicao numeric)
language plpgsql as $$
declare
  n record; ec record; dias text[]; qtd int; parcela numeric; resto numeric; titulo numeric; valor numeric;
  especie numeric; codigo_especie text; conta numeric; numero_conta varchar;
begin
  select * into n from trelm_mat.nota_saida where sequencial_nota_saida = p_nota;
  if not found then
    raise exception 'Nota fiscal % não encontrada.', p_nota;
  end if;
  if exists (select 1 from trelm_fin.relacionamento_titulo_receber r where r.sequencial_nota_saida = p_nota) then
    raise exception 'A nota % já possui títulos gerados.', n.nota_saida;
  end if;
  select * into ec from trelm_fin.especie_cobranca where id_especie_cobranca = p_especie_cobranca;
  especie := coalesce(ec.sequencial_especie_titulo,
                      (select et.sequencial_especie_titulo from trelm_fin.especie_titulo et where et.codigo_especie = 'DUP'
                        order by et.sequencial_especie_titulo fetch first 1 row only));
  select et.codigo_especie into codigo_especie from trelm_fin.especie_titulo et where et.sequencial_especie_titulo = especie;
  -- The account that collects them: the company's account of the species' bank whose slips of
  -- that species are approved, else its first active account of that bank.
  select c.sequencial_conta_corrente, c.numero_conta into conta, numero_conta
    from trelm_fin.conta_corrente c
   where c.codigo_banco = ec.codigo_banco and c.codigo_empresa = n.codigo_empresa and c.ativa = 'S'
   order by (select count(*) from trelm_fin.homologacao_boleto h
              where h.id_especie_cobranca = p_especie_cobranca and h.sequencial_conta_corrente = c.sequencial_conta_corrente) desc,
            c.sequencial_conta_corrente
   fetch first 1 row only;
  if p_condicao is null then
    dias := array['0'];
  else
    select coalesce(nullif(string_to_array(regexp_replace(coalesce(c.dias, ''), '\s', '', 'g'), '/'), '{}'), array['0'])
      into dias from trelm_ven.condicao_pagamento c where c.sequencial_condicao_pagamento = p_condicao;
    if dias is null then
      raise exception 'Condição de pagamento % não cadastrada.', p_condicao;
    end if;
  end if;
  qtd := array_length(dias, 1);
  parcela := trunc(coalesce(n.valor_total, 0) / qtd, 2);
  resto := coalesce(n.valor_total, 0) - parcela * qtd;
  for k in 1 .. qtd loop
    titulo := nextval('trelm_fin.sq_titulo_receber');
    valor := parcela + case when k = qtd then resto else 0 end;
    insert into trelm_fin.titulo_receber (sequencial_titulo_receber, chave, codigo_empresa, codigo_empresa_local, codigo_cliente,
           origem, manual, situacao, situacao_aprovacao, numero_titulo, parcela, data_emissao, data_vencimento,
           data_vencimento_original, valor, valor_aberto, codigo_indice, codigo_representante, id_especie_cobranca,
           sequencial_especie_titulo, codigo_especie, codigo_empenho, codigo_banco, sequencial_conta_corrente, numero_conta,
           sequencial_nota_saida, nota_saida, sequencial_romaneio, data_criacao, usuario_criacao, multa, mora_diaria)
    values (titulo, titulo, n.codigo_empresa, n.codigo_empresa, n.codigo_cliente, 'F', 0, 'A', 'A', n.nota_saida || '-' || k, k,
            n.data_emissao, n.data_emissao + dias[k]::int, n.data_emissao + dias[k]::int, valor, valor, n.codigo_indice,
            p_representante, p_especie_cobranca, especie, codigo_especie, ec.codigo_empenho, ec.codigo_banco, conta, numero_conta,
            p_nota, n.nota_saida, n.sequencial_romaneio, current_date, upper(session_user),
            trelm_fin__pkg_titulo_receber.multa_gravada(valor, ec.multa),
            trelm_fin__pkg_titulo_receber.mora_gravada(valor, ec.percentual_mora_diaria));
    insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_nota_saida, sequencial_pedido, sequencial_titulo_receber)
    values (nextval('trelm_fin.sq_relacionamento_titulo_receb'), p_nota, n.sequencial_pedido, titulo);
  end loop;
end $$;

grant execute on all procedures in schema trelm_ven__pkg_nota_saida to trelm_user;
