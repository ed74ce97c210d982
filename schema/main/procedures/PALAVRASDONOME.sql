-- The words of a name of three or more characters, each once, in their order: the words
-- a typed word of three or more characters can stand inside.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE PALAVRASDONOME (
    NOME VARCHAR(50))
RETURNS (
    PALAVRA VARCHAR(50))
AS
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE INICIO INTEGER;
DECLARE VARIABLE VISTAS VARCHAR(52);
BEGIN
    N = COALESCE(CHAR_LENGTH(NOME), 0);
    VISTAS = ' ';
    I = 1;
    WHILE (I <= N + 1) DO
    BEGIN
        INICIO = I;
        WHILE (I <= N AND SUBSTRING(NOME FROM I FOR 1) <> ' ') DO
            I = I + 1;
        IF (I - INICIO >= 3) THEN
        BEGIN
            PALAVRA = SUBSTRING(NOME FROM INICIO FOR I - INICIO);
            IF (POSITION(' ' || PALAVRA || ' ' IN VISTAS) = 0) THEN
            BEGIN
                VISTAS = VISTAS || PALAVRA || ' ';
                SUSPEND;
            END
        END
        I = I + 1;
    END
END^
SET TERM ; ^
