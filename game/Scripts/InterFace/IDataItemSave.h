/*
 * Pairs saving with loading, so callers need not know the implementer.
 */
#pragma once
class IDataItemSave {
  public:
    virtual ~IDataItemSave() = default;
    virtual void SaveItemData() = 0;
    virtual void LoadItemData() = 0;
};
