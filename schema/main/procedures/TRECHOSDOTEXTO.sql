-- The pieces of three characters of a text, each once, in the order they first appear.
-- The searches that read their candidates through a table of pieces make that table from
-- these.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE TRECHOSDOTEXTO (
    TEXTO VARCHAR(80))
RETURNS (
    TRECHO VARCHAR(3))
AS
DECLARE VARIABLE I INTEGER;
BEGIN
    I = 1;
    WHILE (I <= CHAR_LENGTH(TEXTO) - 2) DO
    BEGIN
        TRECHO = SUBSTRING(TEXTO FROM I FOR 3);
        -- Its first place in the text only.
        IF (POSITION(TRECHO IN TEXTO) = I) THEN
            SUSPEND;
        I = I + 1;
    END
END^
SET TERM ; ^
