-- The TUSS code and description of a procedure for a health plan at a date: the plan's
-- catalogue row of that code (its procedure, CBHPM or charges table). No row when the
-- plan does not bill the code.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE TUSSCODNOME (
    COD_AMB VARCHAR(10),
    CODCONVENIO INTEGER,
    TIPOTABORIGEM VARCHAR(20),
    DATA TIMESTAMP)
RETURNS (
    CODAMBTUSS VARCHAR(8),
    DESCRICAO VARCHAR(500))
AS
BEGIN
    FOR SELECT FIRST 1 S.A_CODAMB, S.A_NOME
        FROM SERVICOS S
        INNER JOIN CONVENIO C ON (C.CONVENIO = :CODCONVENIO)
        WHERE S.A_CODAMB = :COD_AMB
          AND (S.TABELA = C.TABHON OR S.TABELA = C.TABCBHPM OR S.TABELA = C.TABTAXA)
        ORDER BY S.CODIGOSERV
        INTO :CODAMBTUSS, :DESCRICAO
    DO
        SUSPEND;
END^
SET TERM ; ^
