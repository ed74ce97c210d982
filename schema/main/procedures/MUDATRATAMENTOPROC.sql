-- Moves the procedure and fee items of an inpatient account from one period to another:
-- the items of the source period whose date (A_DATA) plus time of day (A_HORA) lie from
-- INICIO to FIM inclusive. The moved rows keep their source in TRATANTERIOR.
-- RESULTADO: the number of items moved.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE MUDATRATAMENTOPROC (
    CODIGOCPS INTEGER,
    TRATAMENTO1 INTEGER,
    TRATAMENTO2 INTEGER,
    INICIO TIMESTAMP,
    FIM TIMESTAMP)
RETURNS (
    RESULTADO INTEGER)
AS
BEGIN
    UPDATE INTER3 SET TRATAMENTO = :TRATAMENTO2, TRATANTERIOR = :TRATAMENTO1
    WHERE CODIGOINT = :CODIGOCPS AND TRATAMENTO = :TRATAMENTO1
      AND CAST(A_DATA AS DATE) + CAST(COALESCE(A_HORA, TIMESTAMP '1899-12-30 00:00:00') AS TIME)
          BETWEEN :INICIO AND :FIM;
    RESULTADO = ROW_COUNT;
    SUSPEND;
END^
SET TERM ; ^
