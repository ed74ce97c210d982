-- Locks (TRAVA other than 0) or unlocks (TRAVA 0) the appointment slots of the
-- professionals W_MEDICO1 to W_MEDICO2 whose date and time fall between W_DATA1 and
-- W_DATA2; a locked slot holds the character U+00CF (capital I with diaeresis) in ESTADO. SOMA is how many slots
-- changed.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE TRAVAMARC (
    W_MEDICO1 INTEGER,
    W_MEDICO2 INTEGER,
    W_DATA1 TIMESTAMP,
    W_DATA2 TIMESTAMP,
    TRAVA INTEGER)
RETURNS (
    SOMA INTEGER)
AS
    DECLARE VARIABLE TRAVADO VARCHAR(1) CHARACTER SET UTF8;
BEGIN
    -- The lock mark, written by its UTF-8 bytes so that the source stays ASCII.
    TRAVADO = _UTF8 x'C38F';
    IF (COALESCE(TRAVA, 0) = 0) THEN
        UPDATE MARCACAO M SET M.ESTADO = NULL
        WHERE M.A_MEDICOS BETWEEN :W_MEDICO1 AND :W_MEDICO2
          AND M.DATA + COALESCE(M.HORA, TIME '00:00') BETWEEN :W_DATA1 AND :W_DATA2
          AND M.ESTADO = :TRAVADO;
    ELSE
        UPDATE MARCACAO M SET M.ESTADO = :TRAVADO
        WHERE M.A_MEDICOS BETWEEN :W_MEDICO1 AND :W_MEDICO2
          AND M.DATA + COALESCE(M.HORA, TIME '00:00') BETWEEN :W_DATA1 AND :W_DATA2
          AND M.ESTADO IS DISTINCT FROM :TRAVADO;
    SOMA = ROW_COUNT;
    SUSPEND;
END^
