-- Inconsistencies found by the online accounting of a failed posting. Each session sees and
-- clears only its own rows: the rows live in a base table keyed by the session that wrote them,
-- (the session number of the key lists, trelm.clausula_in_sessao) and
-- trelm_fis.inconsistencia_contabilizacao is the view of the current session's rows (it takes
-- inserts and deletes like a table).
create table if not exists trelm_fis.inconsistencia_contabilizacao_sessao (
  id_sessao       bigint       not null default trelm.clausula_in_sessao(),
  codigo_empresa  numeric(6),
  data            date,
  chave           varchar(100),
  especie         varchar(30),
  documento       varchar(60),
  descricao_erro  varchar(4000)
);
create index if not exists inconsistencia_contabilizacao_sessao_i1
  on trelm_fis.inconsistencia_contabilizacao_sessao (id_sessao);

create or replace view trelm_fis.inconsistencia_contabilizacao as
  select codigo_empresa, data, chave, especie, documento, descricao_erro
    from trelm_fis.inconsistencia_contabilizacao_sessao
   where id_sessao = (select trelm.clausula_in_sessao());

grant select, insert, update, delete on trelm_fis.inconsistencia_contabilizacao to trelm_user;
-- Only through the view: the product role never reads other sessions' rows.
revoke all on trelm_fis.inconsistencia_contabilizacao_sessao from trelm_user;
