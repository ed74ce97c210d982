-- The pieces of three characters of a product's upper-cased name, each once per product:
-- of every product when PRODUTO is null, else of that one. The contains search of the
-- product lookup reads the products holding one piece of the typed text through them,
-- instead of the whole catalogue.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE TRECHOSPRODUTO (
    PRODUTO INTEGER)
RETURNS (
    TRECHO VARCHAR(3),
    NUMERO INTEGER)
AS
DECLARE VARIABLE NOME VARCHAR(100);
DECLARE VARIABLE I INTEGER;
BEGIN
    FOR SELECT P.NUMERO, UPPER(P.A_NOME)
          FROM PRODUTOS P
         WHERE :PRODUTO IS NULL OR P.NUMERO = :PRODUTO
          INTO :NUMERO, :NOME
    DO
    BEGIN
        I = 1;
        WHILE (I <= CHAR_LENGTH(NOME) - 2) DO
        BEGIN
            TRECHO = SUBSTRING(NOME FROM I FOR 3);
            -- Its first place in the name only.
            IF (POSITION(TRECHO IN NOME) = I) THEN
                SUSPEND;
            I = I + 1;
        END
    END
END^
SET TERM ; ^
