-- The price of one service for a health plan on a date, in its parts.
-- A price the plan keeps for the procedure code (PRECOS: a quantity of one of the plan's
-- currencies) wins; otherwise the service's coefficients (CH + CO) are valued in the
-- currency the plan uses for that fee table (MOETABHON for its procedure tables,
-- MOETABTAXA for the others), film by the plan's film value, and the assistants get
-- 30 %, 20 % and 20 % of the value as the service needs one, two or three of them.
-- A currency counts on DATA when DATA lies inside its validity (open ends allowed).
-- PACOTE "S" prices a package item: its value is already in the package, so all is zero.
-- CODIGOPLA is the attendance type and A_MEDICOS the professional; this table keeps one
-- price per plan, so neither changes the price here.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE VALORAMBEXATO (
    CODIGOSERV INTEGER,
    A_CODAMB VARCHAR(8),
    CONVENIO INTEGER,
    PACOTE VARCHAR(1),
    DATA TIMESTAMP,
    CODIGOPLA INTEGER,
    A_MEDICOS INTEGER)
RETURNS (
    VALOR DOUBLE PRECISION,
    FILME DOUBLE PRECISION,
    AUX1 DOUBLE PRECISION,
    AUX2 DOUBLE PRECISION,
    AUX3 DOUBLE PRECISION,
    PORTE DOUBLE PRECISION,
    CO DOUBLE PRECISION)
AS
DECLARE VARIABLE CH DOUBLE PRECISION;
DECLARE VARIABLE A_FILME DOUBLE PRECISION;
DECLARE VARIABLE AUXILIO SMALLINT;
DECLARE VARIABLE TABELA SMALLINT;
DECLARE VARIABLE MOEDA INTEGER;
DECLARE VARIABLE VALORMOEDA DOUBLE PRECISION;
DECLARE VARIABLE VALORFILME DOUBLE PRECISION;
DECLARE VARIABLE QUANTIDADE DOUBLE PRECISION;
BEGIN
    VALOR = 0; FILME = 0; AUX1 = 0; AUX2 = 0; AUX3 = 0; PORTE = 0; CO = 0;
    IF (DATA IS NULL) THEN DATA = CURRENT_TIMESTAMP;

    SELECT COALESCE(S.CH, 0), COALESCE(S.CO, 0), COALESCE(S.A_FILME, 0), COALESCE(S.A_AUXILIO, 0), S.TABELA,
           COALESCE(:A_CODAMB, S.A_CODAMB)
    FROM SERVICOS S
    WHERE S.CODIGOSERV = :CODIGOSERV
    INTO :CH, :CO, :A_FILME, :AUXILIO, :TABELA, :A_CODAMB;
    IF (ROW_COUNT = 0 OR COALESCE(PACOTE, 'N') = 'S') THEN
    BEGIN
        CO = 0;
        SUSPEND;
        EXIT;
    END

    SELECT IIF(:TABELA = C.TABHON OR :TABELA = C.TABCBHPM, C.MOETABHON, C.MOETABTAXA),
           COALESCE(C.FILME, 0)
    FROM CONVENIO C
    WHERE C.CONVENIO = :CONVENIO
    INTO :MOEDA, :VALORFILME;

    QUANTIDADE = NULL;
    SELECT FIRST 1 P.A_QUANTIDA, P.CODIGO
    FROM PRECOS P
    WHERE P.CONVENIO = :CONVENIO AND P.A_CODIGOAMB = :A_CODAMB
    ORDER BY P.INDICE
    INTO :QUANTIDADE, :MOEDA;

    VALORMOEDA = 0;
    SELECT FIRST 1 COALESCE(M.A_VALOR, 0)
    FROM MOEDAS M
    WHERE M.A_CODMOE = :MOEDA
      AND (M.A_INICIO IS NULL OR M.A_INICIO <= :DATA)
      AND (M.A_FIM IS NULL OR M.A_FIM >= :DATA)
    INTO :VALORMOEDA;

    IF (QUANTIDADE IS NOT NULL) THEN
    BEGIN
        VALOR = QUANTIDADE * VALORMOEDA;
        CO = 0;
    END
    ELSE
    BEGIN
        VALOR = CH * VALORMOEDA;
        CO = CO * VALORMOEDA;
        VALOR = VALOR + CO;
        FILME = A_FILME * VALORFILME;
    END

    IF (AUXILIO >= 1) THEN AUX1 = VALOR * 0.3;
    IF (AUXILIO >= 2) THEN AUX2 = VALOR * 0.2;
    IF (AUXILIO >= 3) THEN AUX3 = VALOR * 0.2;
    SUSPEND;
END^
SET TERM ; ^
