-- A name's words as PACIENTEPALAVRAS keeps them: the codes of its first six words
-- (PALAVRASDONOME), and MAIS = 1 when it holds a word past those or one without a code.
-- Such a name keeps -1 in P6 in place of its sixth word: every search by words asks P6
-- for -1 too, so it always takes the name for a candidate through the same indexes.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE PALAVRASPACIENTE (
    NOME VARCHAR(50))
RETURNS (
    P1 INTEGER, P2 INTEGER, P3 INTEGER, P4 INTEGER, P5 INTEGER, P6 INTEGER,
    MAIS SMALLINT)
AS
DECLARE VARIABLE PALAVRA VARCHAR(50);
DECLARE VARIABLE CODIGO INTEGER;
DECLARE VARIABLE N INTEGER = 0;
BEGIN
    MAIS = 0;
    FOR SELECT PALAVRA FROM PALAVRASDONOME(:NOME) INTO :PALAVRA
    DO
    BEGIN
        N = N + 1;
        CODIGO = NULL;
        IF (N <= 6) THEN
            SELECT CODIGO FROM CODIGOPALAVRA(:PALAVRA) INTO :CODIGO;
        IF (CODIGO IS NULL) THEN
            MAIS = 1;
        ELSE IF (N = 1) THEN P1 = CODIGO;
        ELSE IF (N = 2) THEN P2 = CODIGO;
        ELSE IF (N = 3) THEN P3 = CODIGO;
        ELSE IF (N = 4) THEN P4 = CODIGO;
        ELSE IF (N = 5) THEN P5 = CODIGO;
        ELSE P6 = CODIGO;
    END
    IF (MAIS = 1) THEN
        P6 = -1;
    SUSPEND;
END^
SET TERM ; ^
