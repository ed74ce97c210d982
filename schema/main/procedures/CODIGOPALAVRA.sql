-- The code of a word of names (NOMEPALAVRA), given to it here when it is new. A new word
-- goes in on a transaction of its own, committed at once: another workstation saving a
-- name with the same new word neither waits on this save nor fails on the word's key, and
-- a save undone later leaves only a word no name holds, which no search misses. Null
-- when the word could not be had (the search then takes the name for a candidate).
SET TERM ^ ;
CREATE OR ALTER PROCEDURE CODIGOPALAVRA (
    PALAVRA VARCHAR(50))
RETURNS (
    CODIGO INTEGER)
AS
BEGIN
    CODIGO = (SELECT CODIGO FROM NOMEPALAVRA WHERE PALAVRA = :PALAVRA);
    IF (CODIGO IS NULL) THEN
    BEGIN
        IN AUTONOMOUS TRANSACTION DO
        BEGIN
            CODIGO = (SELECT CODIGO FROM NOMEPALAVRA WHERE PALAVRA = :PALAVRA);
            IF (CODIGO IS NULL) THEN
                INSERT INTO NOMEPALAVRA (PALAVRA, CODIGO) VALUES (:PALAVRA, NEXT VALUE FOR GEN_NOMEPALAVRA)
                RETURNING CODIGO INTO :CODIGO;
            WHEN ANY DO
                CODIGO = NULL;
        END
        -- Put in by another meanwhile.
        IF (CODIGO IS NULL) THEN
            IN AUTONOMOUS TRANSACTION DO
                CODIGO = (SELECT CODIGO FROM NOMEPALAVRA WHERE PALAVRA = :PALAVRA);
    END
    SUSPEND;
END^
SET TERM ; ^
