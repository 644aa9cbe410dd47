-- TRELM_FIN.COMPLEMENTO_TITULO(p_sequencial_nota_entrada, p_complemento_titulo,
-- p_numero_complemento, out p_complemento_titulo_numero): the number of the payable that an
-- incoming invoice gets: the company's title complement text, the invoice number, "-" and the
-- invoice's complement number (1 when it has none): "NF" and invoice 500 give "NF500-1". Null when
-- the invoice does not exist.
create or replace procedure trelm_fin.complemento_titulo(p_sequencial_nota_entrada numeric,
                                                         p_complemento_titulo varchar,
                                                         p_numero_complemento numeric,
                                                         out p_complemento_titulo_numero varchar)
language plpgsql as $$
begin
  select coalesce(trim(p_complemento_titulo), '') || trim(n.nota_entrada::text) || '-' ||
         coalesce(p_numero_complemento, 1)::text
    into p_complemento_titulo_numero
    from trelm_mat.nota_entrada n
   where n.sequencial_nota_entrada = p_sequencial_nota_entrada;
end $$;

grant execute on procedure trelm_fin.complemento_titulo(numeric, varchar, numeric) to trelm_user;
