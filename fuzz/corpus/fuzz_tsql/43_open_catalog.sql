Select name From sysobjects Where xtype = 'U' Union Select name From master.dbo.sysdatabases Union Select SCHEMA_NAME(1) Union Select name From sysindexes Where name Like 'TBL%'
