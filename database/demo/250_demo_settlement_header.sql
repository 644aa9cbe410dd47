-- The settlement header's legend: of order 1006's two settlements, the one whose invoice was
-- cancelled (7) is itself cancelled and closed, so the header shows an open settlement in black
-- beside a cancelled one in its legend colour.
update trelm_pec.acerto set encerrado = 1, cancelado = 1 where id_acerto = 7;
