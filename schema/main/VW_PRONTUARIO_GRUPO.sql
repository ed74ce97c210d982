-- The questionnaire groups as the editor and the record frame read them: PAI is 0 for a
-- model and the model's key for one of its sections.
CREATE VIEW VW_PRONTUARIO_GRUPO (ID_GRUPO, ID_GRUPO_PAI, GRUPO_DESCRICAO, PAI, ATIVO, ORDEM, TIPO) AS
SELECT ID_PRONT_GRUPO, ID_PRONT_GRUPO_PAI, GRUPO_DESCRICAO, COALESCE(ID_PRONT_GRUPO_PAI, 0), GRUPO_ATIVO,
       GRUPO_ORDEM, TIPO
FROM PRONTUARIO_GRUPO;
