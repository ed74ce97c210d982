-- The exam results of an attendance as numbers to follow: every filled report variable
-- of its exam items that reads as a number (digits with "." or "," separators; the
-- chart decides what is a well-formed number), with the exam's name, the report's date
-- and time and the reference range reported with the value.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE RESULTADOEXAMES (
    CODIGOCPS INTEGER)
RETURNS (
    CODIGO VARCHAR(10),
    NOME VARCHAR(200),
    DATA DATE,
    HORA TIME,
    EXAME VARCHAR(25),
    VALOR VARCHAR(200),
    MINIMO DOUBLE PRECISION,
    MAXIMO DOUBLE PRECISION)
AS
BEGIN
    FOR SELECT V.MNM, S.A_NOME, CAST(L.DATA AS DATE), CAST(COALESCE(L.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME),
               SUBSTRING(COALESCE(NULLIF(TRIM(V.DESCRICAO), ''), V.MNM) FROM 1 FOR 25), TRIM(V.VALOR), V.MINIMO,
               V.MAXIMO
          FROM CPSLAUDOVAR V
         INNER JOIN CPSLAUDO2 L ON (L.CODIGOCPS2 = V.CODIGOCPS)
         INNER JOIN SERVICOS S ON (S.CODIGOSERV = L.CODIGOSERV)
         WHERE V.CPS = :CODIGOCPS AND V.VALOR IS NOT NULL
           AND TRIM(V.VALOR) SIMILAR TO '[-+]?[0-9]+([.,][0-9]+)*'
          INTO :CODIGO, :NOME, :DATA, :HORA, :EXAME, :VALOR, :MINIMO, :MAXIMO
    DO
        SUSPEND;
END^
SET TERM ; ^
