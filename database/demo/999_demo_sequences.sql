-- Every key sequence continues past the demo's own rows, so that what a user creates on the demo
-- never takes the key of a demo row. Runs after every other demo file and reads the rows, so
-- later demo files stay covered. A sequence keys the table of its name (sq_x keys x) through its
-- primary key; the few whose names were shortened, or that key another column, are listed. A
-- sequence already past its table's rows is left where it is.
do $$
declare
  s record;
  coluna text;
  maior numeric;
begin
  for s in
    with nomeadas(esquema, sequencia, tabela, coluna) as (values
      ('trelm_mat', 'sq_senha_nota', 'trelm_mat.nota_entrada', 'senha'),
      ('trelm_fin', 'sq_relacionamento_titulo_receb', 'trelm_fin.relacionamento_titulo_receber', 'chave'),
      ('trelm_pec', 'sq_forma_pagamento_compra', 'trelm_pec.forma_pagamen_ordem_compra', 'id_forma_pagamen_ordem_compra'),
      ('trelm_pec', 'sq_ordem_compra_tabela_descont', 'trelm_pec.ordem_compra_tabela_desconto', null),
      ('trelm_ven', 'sq_retorno_roteirizador_incon', 'trelm_ven.retorno_roteirizador_inconsis', null),
      ('trelm_mat', 'sq_nota_saida_documento', 'trelm_mat.nota_saida_documentos', null))
    select q.schemaname, q.sequencename, q.last_value, q.start_value,
           coalesce(to_regclass(n.tabela),
                    to_regclass(format('%I.%I', q.schemaname, regexp_replace(q.sequencename, '^sq_', '')))) tabela,
           n.coluna
      from pg_sequences q
      left join nomeadas n on n.esquema = q.schemaname and n.sequencia = q.sequencename
     where q.schemaname like 'trelm%'
  loop
    continue when s.tabela is null;
    coluna := s.coluna;
    if coluna is null then
      select min(a.attname) into coluna
        from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0]
       where i.indrelid = s.tabela and i.indisprimary and i.indnatts = 1
         and a.atttypid in ('numeric'::regtype, 'integer'::regtype, 'bigint'::regtype);
    end if;
    continue when coluna is null;
    execute format('select max(%I)::numeric from %s', coluna, s.tabela) into maior;
    if maior is not null and maior >= coalesce(s.last_value + 1, s.start_value) then
      perform setval(format('%I.%I', s.schemaname, s.sequencename)::regclass, maior::bigint);
    end if;
  end loop;
end $$;
