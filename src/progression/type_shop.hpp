// Which page of the shop a panel shows: hands, legs or heads.
#pragma once

namespace hoopduel {

enum class TypeShop { Shop_Hand = 0, Shop_Leg = 1, Shop_Head = 2 };

}  // namespace hoopduel
