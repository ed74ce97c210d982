-- The account window's choices as the inpatient summary procedures use them: the ticked
-- periods' treatments, a text of whole numbers separated by commas, become one list
-- ",1,2," to look a treatment up in (a piece that is no number fails the cast); the
-- charge letter, the charge condition and the excluded kind letters must come from
-- their sets.
CREATE EXCEPTION E_TISS_ESCOLHAS_INTERNACAO 'Escolha inválida para a guia de resumo de internação.';

SET TERM ^ ;
CREATE OR ALTER PROCEDURE TISS_ESCOLHAS_INTERNACAO (
    TRATAMENTOS VARCHAR(2000),
    FLAG VARCHAR(1),
    FILTRO VARCHAR(1),
    TIPOSEXCLUIDOS VARCHAR(26))
RETURNS (
    LISTA VARCHAR(2100))
AS
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE C CHAR(1);
DECLARE VARIABLE PEDACO VARCHAR(2000);
BEGIN
    IF (FLAG IS NULL OR FLAG NOT IN ('S', 'N', 'H', 'B', 'T')) THEN
        EXCEPTION E_TISS_ESCOLHAS_INTERNACAO;
    IF (FILTRO IS NULL OR FILTRO NOT IN ('N', 'H', 'B', 'V')) THEN
        EXCEPTION E_TISS_ESCOLHAS_INTERNACAO;
    I = 1;
    N = CHAR_LENGTH(COALESCE(TIPOSEXCLUIDOS, ''));
    WHILE (I <= N) DO BEGIN
        C = SUBSTRING(TIPOSEXCLUIDOS FROM I FOR 1);
        IF (C < 'A' OR C > 'Z') THEN
            EXCEPTION E_TISS_ESCOLHAS_INTERNACAO;
        I = I + 1;
    END
    LISTA = ',';
    PEDACO = '';
    I = 1;
    N = CHAR_LENGTH(COALESCE(TRATAMENTOS, ''));
    WHILE (I <= N + 1) DO BEGIN
        C = IIF(I <= N, SUBSTRING(TRATAMENTOS FROM I FOR 1), ',');
        IF (C = ',') THEN BEGIN
            IF (I <= N OR TRIM(PEDACO) <> '') THEN
                LISTA = LISTA || CAST(CAST(TRIM(PEDACO) AS INTEGER) AS VARCHAR(12)) || ',';
            PEDACO = '';
        END ELSE
            PEDACO = PEDACO || C;
        I = I + 1;
    END
    SUSPEND;
END^
SET TERM ; ^
