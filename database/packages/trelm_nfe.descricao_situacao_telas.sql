-- TRELM_NFE.DESCRICAO_SITUACAO_TELAS(situacao in out, cor_label out): the legend caption and
-- font colour of a document situation, the same on every window: D "* Não Emitidas" (window
-- text), I "* Divergentes" (purple), E "* Em Emissão" (olive), A "* Emitidas" (blue),
-- C "* Canceladas" (red), R "* Denegadas" (maroon). An unknown code keeps its text and gets the
-- window text colour.
create or replace procedure trelm_nfe.descricao_situacao_telas(inout situacao varchar, out cor_label varchar)
language plpgsql as $$
declare
  codigo text := upper(coalesce(situacao, ''));
begin
  case codigo
    when 'D' then situacao := '* Não Emitidas'; cor_label := 'clWindowText';
    when 'I' then situacao := '* Divergentes'; cor_label := 'clPurple';
    when 'E' then situacao := '* Em Emissão'; cor_label := 'clOlive';
    when 'A' then situacao := '* Emitidas'; cor_label := 'clBlue';
    when 'C' then situacao := '* Canceladas'; cor_label := 'clRed';
    when 'R' then situacao := '* Denegadas'; cor_label := 'clMaroon';
    else cor_label := 'clWindowText';
  end case;
end $$;

grant execute on procedure trelm_nfe.descricao_situacao_telas(varchar) to trelm_user;
