-- The procedure of a code as the laboratory benches read it: its key, code, name, standard
-- report and mnemonic. CODIGOAMB is the catalogue code, with or without its two-digit SUS
-- group in front; the procedure of the attendance's plan fee table is preferred, then the
-- first of that code. TIPOPROC narrows to one procedure type when given; TRATAMENTO is
-- accepted for the callers' sake and not used here.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE CONSULTA_MNM (
    CONSULTA INTEGER,
    TIPOPROC VARCHAR(1),
    CODIGOAMB VARCHAR(10),
    TRATAMENTO INTEGER)
RETURNS (
    CODIGOSERV INTEGER,
    A_CODAMB VARCHAR(8),
    NOMEPROCEDIMENTO VARCHAR(200),
    LAUDOPADRAO BLOB SUB_TYPE TEXT,
    MNM VARCHAR(20))
AS
DECLARE VARIABLE TABHON INTEGER;
BEGIN
    SELECT FIRST 1 V.TABHON FROM CPS1 C LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO)
        WHERE C.CODIGOCPS = :CONSULTA INTO :TABHON;
    FOR SELECT FIRST 1 S.CODIGOSERV, S.A_CODAMB, S.A_NOME, S.LAUDOPADRAO, S.MNM
        FROM SERVICOS S
        WHERE (S.A_CODAMB = :CODIGOAMB OR COALESCE(S.GRUPOSUS, '') || S.A_CODAMB = :CODIGOAMB)
          AND (COALESCE(:TIPOPROC, '') = '' OR S.A_TIPO = :TIPOPROC)
        ORDER BY CASE WHEN S.TABELA = :TABHON THEN 0 ELSE 1 END, S.CODIGOSERV
        INTO :CODIGOSERV, :A_CODAMB, :NOMEPROCEDIMENTO, :LAUDOPADRAO, :MNM
    DO
        SUSPEND;
END^
SET TERM ; ^
